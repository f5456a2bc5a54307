#include "app/OpenFileDialog.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <cerrno>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/FileNameEdit.h"
#include "app/FolderItemModel.h"
#include "app/Places.h"
#include "app/TextBridge.h"
#include "app/WindowPlacement.h"
#include "platform/FolderItems.h"
#include "platform/Locale.h"
#include "platform/Process.h"
#include "util/PathSplit.h"

namespace tovrel {
namespace {

// Qt's own texts, so that the dialog speaks the language of the loaded Qt translation.
QString FileDialogText(const char* source) {
  return QCoreApplication::translate("QFileDialog", source);
}

// What a screen reader says for a caption with a mnemonic, as Qt's accessibility layer
// derives it: each '&' marks the next character and is dropped; "&&" is one '&'.
QString WithoutMnemonic(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

// The exact bytes of the name of the entry at `index`, any column of its row.
std::string NameOf(const QModelIndex& index) {
  return index.data(FolderItemModel::kBytesRole).toByteArray().toStdString();
}

bool IsFolder(const QModelIndex& index) {
  return index.data(FolderItemModel::kIsFolderRole).toBool();
}

// `path` as a clean absolute path, a relative one taken from the current directory. The
// current directory is asked only for a relative path: each question is a call through
// the gate.
std::string FromCurrentFolder(const std::string& path, SystemCalls& calls) {
  if (!path.empty() && path.front() == '/') return CleanPath(path);
  return ResolvePath(CurrentFolder(calls), path);
}

// The list: Enter opens the current entry and Backspace goes up, as in Qt's own dialog.
// Both are taken here, so that Enter never also reaches the dialog's default button.
class FolderView : public QTreeView {
 public:
  using QTreeView::QTreeView;

  std::function<void(const QModelIndex&)> on_activate;
  std::function<void()> on_up;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
      if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
          currentIndex().isValid()) {
        event->accept();
        on_activate(currentIndex());
        return;
      }
      if (event->key() == Qt::Key_Backspace) {
        event->accept();
        on_up();
        return;
      }
    }
    QTreeView::keyPressEvent(event);
  }
};

}  // namespace

OpenFileDialog::OpenFileDialog(TCodePage cp, QWidget* parent, SystemCalls& calls,
                               std::string folder_unreadable)
    : QDialog(parent), cp_(cp), calls_(calls), folder_unreadable_(std::move(folder_unreadable)) {
  setObjectName(QStringLiteral("OpenDialog1"));
  setSizeGripEnabled(true);
  CreateControls();
  RetranslateUi();
  // The size it opens at where the screen has room for it (PlaceOnScreen).
  resize(720, 440);
}

OpenFileDialog::~OpenFileDialog() = default;

QString OpenFileDialog::ShownName(std::string_view bytes, TCodePage cp) {
  return FolderItemModel::ShownName(bytes, cp);
}

void OpenFileDialog::CreateControls() {
  look_in_label_ = new QLabel(this);
  look_in_label_->setObjectName(QStringLiteral("lookInLabel"));
  look_in_ = new QComboBox(this);
  look_in_->setObjectName(QStringLiteral("lookInCombo"));
  look_in_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  look_in_->setMinimumWidth(50);
  const auto tool_button = [this](const char* name, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(style()->standardIcon(icon, nullptr, this));
    button->setAutoRaise(true);
    return button;
  };
  back_ = tool_button("backButton", QStyle::SP_ArrowBack);
  forward_ = tool_button("forwardButton", QStyle::SP_ArrowForward);
  to_parent_ = tool_button("toParentButton", QStyle::SP_FileDialogToParent);
  UpdateHistoryButtons();

  places_ = new QListWidget(this);
  places_->setObjectName(QStringLiteral("placesList"));
  places_->setSelectionMode(QAbstractItemView::SingleSelection);
  places_->setUniformItemSizes(true);
  places_->setTextElideMode(Qt::ElideMiddle);

  model_ = new FolderItemModel(cp_, this);
  auto* list = new FolderView(this);
  list_ = list;
  list_->setObjectName(QStringLiteral("listView"));
  list_->setModel(model_);
  list_->setRootIsDecorated(false);
  list_->setItemsExpandable(false);
  // One row height for all rows: a view of 100,000 rows then never measures them.
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setAllColumnsShowFocus(true);
  list_->header()->setSortIndicator(FolderItemModel::kNameColumn, Qt::AscendingOrder);
  list_->setSortingEnabled(true);
  list_->header()->setSectionsMovable(false);
  list_->header()->resizeSection(FolderItemModel::kNameColumn, 260);
  list->on_activate = [this](const QModelIndex& index) { Activate(index); };
  list->on_up = [this] { GoUp(); };

  file_name_label_ = new QLabel(this);
  file_name_label_->setObjectName(QStringLiteral("fileNameLabel"));
  file_name_ = new FileNameEdit(
      [this](const QString& folder_text) { return CompletionsIn(folder_text); }, this);
  // A completed name is that entry's, as a name that the list put in the box is.
  file_name_->on_completed = [this](const std::string* path) {
    box_path_ = path != nullptr ? std::optional<std::string>(*path) : std::nullopt;
  };
  file_name_->setObjectName(QStringLiteral("fileNameEdit"));
  file_name_->setInputMethodHints(Qt::ImhNoPredictiveText);
  file_name_label_->setBuddy(file_name_);

  buttons_ = new QDialogButtonBox(Qt::Vertical, this);
  buttons_->setObjectName(QStringLiteral("buttonBox"));
  // Open is a button of the dialog's own, not the box's standard Open: the box would give
  // it QPlatformTheme's text, where Qt's dialog shows "&Open" of its own translation.
  open_ = new QPushButton(this);
  open_->setObjectName(QStringLiteral("openButton"));
  buttons_->addButton(open_, QDialogButtonBox::AcceptRole);
  cancel_ = buttons_->addButton(QDialogButtonBox::Cancel);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  // The box sets the Cancel button's translated text when the language changes, before
  // the button itself hears of it; the button's accessible name follows then.
  cancel_->installEventFilter(this);
  open_->setDefault(true);

  file_type_label_ = new QLabel(this);
  file_type_label_->setObjectName(QStringLiteral("fileTypeLabel"));
  file_type_ = new QComboBox(this);
  file_type_->setObjectName(QStringLiteral("fileTypeCombo"));
  file_type_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // One filter, shown as "*.*", that lists every file, names without a dot too.
  file_type_->addItem(QStringLiteral("*.*"));
  show_hidden_ = new QCheckBox(this);
  show_hidden_->setObjectName(QStringLiteral("showHiddenCheck"));

  auto* look_in_row = new QHBoxLayout;
  look_in_row->addWidget(look_in_);
  look_in_row->addWidget(back_);
  look_in_row->addWidget(forward_);
  look_in_row->addWidget(to_parent_);
  // The places beside the folder, as in Qt's own dialog; the user may move the border.
  auto* splitter = new QSplitter(this);
  splitter->setObjectName(QStringLiteral("splitter"));
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(places_);
  splitter->addWidget(list_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({150, 550});
  auto* grid = new QGridLayout(this);
  grid->addWidget(look_in_label_, 0, 0);
  grid->addLayout(look_in_row, 0, 1, 1, 2);
  grid->addWidget(splitter, 1, 0, 1, 3);
  grid->addWidget(file_name_label_, 2, 0);
  grid->addWidget(file_name_, 2, 1);
  grid->addWidget(buttons_, 2, 2, 2, 1);
  grid->addWidget(file_type_label_, 3, 0);
  grid->addWidget(file_type_, 3, 1);
  // As wide as its caption: a click beside it would toggle it from afar.
  grid->addWidget(show_hidden_, 4, 1, Qt::AlignLeft);

  setTabOrder(look_in_, back_);
  setTabOrder(back_, forward_);
  setTabOrder(forward_, to_parent_);
  setTabOrder(to_parent_, places_);
  setTabOrder(places_, list_);
  setTabOrder(list_, file_name_);
  setTabOrder(file_name_, open_);
  setTabOrder(open_, cancel_);
  setTabOrder(cancel_, file_type_);
  setTabOrder(file_type_, show_hidden_);
  file_name_->setFocus();

  connect(look_in_, &QComboBox::activated, this,
          [this](int index) { ShowFolder(look_in_->itemData(index).toByteArray().toStdString()); });
  connect(to_parent_, &QToolButton::clicked, this, &OpenFileDialog::GoUp);
  connect(back_, &QToolButton::clicked, this, [this] { GoThroughHistory(-1); });
  connect(forward_, &QToolButton::clicked, this, [this] { GoThroughHistory(1); });
  // A place opens on a click, as in a file manager, and on Enter.
  connect(places_, &QAbstractItemView::clicked, this, &OpenFileDialog::OpenPlace);
  connect(places_, &QAbstractItemView::activated, this, &OpenFileDialog::OpenPlace);
  connect(list_, &QAbstractItemView::doubleClicked, this, &OpenFileDialog::Activate);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &OpenFileDialog::PutSelectionInTheBox);
  connect(file_name_, &QLineEdit::textChanged, this, &OpenFileDialog::UpdateOpenButton);
  // What the user types is a name of their own, read as typed, not the entry that the list
  // put in the box.
  connect(file_name_, &QLineEdit::textEdited, this, [this] { box_path_.reset(); });
  connect(buttons_, &QDialogButtonBox::accepted, this, &OpenFileDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &OpenFileDialog::reject);
  connect(show_hidden_, &QCheckBox::toggled, this, [this](bool show) {
    const std::string name = NameOf(list_->currentIndex());
    model_->SetShowHidden(show);
    SelectEntry(name);
  });
  auto* show_hidden_key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
  connect(show_hidden_key, &QShortcut::activated, show_hidden_, &QCheckBox::toggle);
  // Qt's own dialog translates its Alt+Up, and its Chinese translation leaves it empty;
  // the key stays Alt+Up here in every language.
  auto* up_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this);
  connect(up_key, &QShortcut::activated, this, &OpenFileDialog::GoUp);
  // Back and Forward have the keys of Qt's own dialog and of web browsers, likewise fixed.
  auto* back_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
  connect(back_key, &QShortcut::activated, this, [this] { GoThroughHistory(-1); });
  auto* forward_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
  connect(forward_key, &QShortcut::activated, this, [this] { GoThroughHistory(1); });
}

void OpenFileDialog::RetranslateUi() {
  // A title that the caller set stays; the default one follows the language.
  if (windowTitle() == default_title_) {
    default_title_ = FileDialogText("Open");
    setWindowTitle(default_title_);
  }
  look_in_label_->setText(FileDialogText("Look in:"));
  for (const auto& [button, caption] : {std::pair{back_, "Back"}, std::pair{forward_, "Forward"},
                                        std::pair{to_parent_, "Parent Directory"}}) {
    button->setToolTip(FileDialogText(caption));
    button->setAccessibleName(FileDialogText(caption));
  }
  places_->setAccessibleName(FileDialogText("Sidebar"));
  places_->setAccessibleDescription(FileDialogText("List of places and bookmarks"));
  list_->setAccessibleName(FileDialogText("Files"));
  file_name_label_->setText(FileDialogText("File &name:"));
  file_name_->setAccessibleName(WithoutMnemonic(file_name_label_->text()));
  open_->setText(FileDialogText("&Open"));
  open_->setAccessibleName(WithoutMnemonic(open_->text()));
  cancel_->setAccessibleName(WithoutMnemonic(cancel_->text()));
  file_type_label_->setText(FileDialogText("Files of type:"));
  show_hidden_->setText(FileDialogText("Show &hidden files"));
  model_->RetranslateHeaders();
  // The places' names follow the language, and so they are listed again.
  FillPlaces();
}

void OpenFileDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

bool OpenFileDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cancel_ && event->type() == QEvent::LanguageChange) {
    cancel_->setAccessibleName(WithoutMnemonic(cancel_->text()));
  }
  return QDialog::eventFilter(watched, event);
}

void OpenFileDialog::showEvent(QShowEvent* event) {
  // A dialog opened again has chosen nothing yet.
  chosen_.clear();
  showing_ = true;
  if (folder_.empty()) ShowFolder(std::string());
  showing_ = false;
  QDialog::showEvent(event);
  // The frame is known only once the window manager has framed the dialog; the place Qt
  // gave it and its size are then fitted on the screen, frame included.
  if (!placed_) {
    placed_ = true;
    QTimer::singleShot(0, this, &OpenFileDialog::PlaceOnScreen);
  }
  // A folder that could not be read before the dialog showed is told of over the dialog,
  // once its window is up.
  if (!pending_message_.isEmpty()) QTimer::singleShot(0, this, &OpenFileDialog::TellPending);
}

void OpenFileDialog::SelectPath(const std::string& path) {
  std::string folder = FolderOf(path);
  const std::string name = path.substr(folder.size());
  folder = FromCurrentFolder(folder, calls_);
  const std::string wanted = folder;
  while (folder != "/" && !IsFolderPath(folder, calls_)) folder = CleanPath(FolderOf(folder));
  ShowFolder(folder);
  if (folder != wanted || name.empty()) return;
  SelectEntry(name);
  file_name_->setText(ShownName(name, cp_));
  box_path_ = folder_ + name;
}

void OpenFileDialog::ShowFolder(const std::string& folder) {
  if (Show(folder)) history_.Visit(folder_);
  UpdateHistoryButtons();
}

bool OpenFileDialog::Show(const std::string& folder) {
  const std::string left = folder_;
  std::string path = FromCurrentFolder(folder, calls_);
  if (path != "/") path += '/';
  TFolderListing listing = ListFolderItems(path, calls_);
  if (listing.error != 0 && listing.items.empty() && !left.empty()) {
    // Nothing of it could be read: the user keeps the folder they were in, and what they
    // typed, and is told why.
    look_in_->setCurrentIndex(0);
    TellUnreadable(path);
    return false;
  }
  folder_ = path;
  model_->SetItems(std::move(listing.items));
  FillLookIn();
  to_parent_->setEnabled(folder_ != "/");
  file_name_->clear();
  box_path_.reset();
  list_->scrollToTop();
  // Going up, the folder that leads back to where the user was is the current row, so
  // that the keyboard goes on from there.
  SelectEntry(NameBelow(folder_, left));
  UpdateOpenButton();
  MarkPlace();
  // A folder read only part way, or the first one the dialog shows, is shown with what
  // could be read, and told of.
  if (listing.error != 0) TellUnreadable(folder_);
  return true;
}

void OpenFileDialog::FillLookIn() {
  look_in_->clear();
  const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon, nullptr, this);
  std::string folder = WithoutTrailingSlash(folder_);
  for (;;) {
    look_in_->addItem(icon, ShownName(folder, cp_),
                      QByteArray(folder.data(), static_cast<qsizetype>(folder.size())));
    if (folder == "/") break;
    folder = WithoutTrailingSlash(FolderOf(folder));
  }
  look_in_->setCurrentIndex(0);
}

void OpenFileDialog::GoUp() {
  if (folder_ != "/") ShowFolder(FolderOf(WithoutTrailingSlash(folder_)));
}

void OpenFileDialog::GoThroughHistory(int step) {
  const bool possible = step < 0 ? history_.CanGoBack() : history_.CanGoForward();
  // A folder that can no longer be read keeps the dialog where it is, and its place in the
  // history, so that the user can go on past it with another click.
  if (possible && Show(history_.At(step))) history_.Go(step);
  UpdateHistoryButtons();
}

void OpenFileDialog::UpdateHistoryButtons() {
  back_->setEnabled(history_.CanGoBack());
  forward_->setEnabled(history_.CanGoForward());
}

void OpenFileDialog::FillPlaces() {
  places_->clear();
  for (const TPlace& place : ListPlaces(*this, cp_, calls_)) {
    auto* item = new QListWidgetItem(place.icon, place.label, places_);
    item->setData(Qt::UserRole,
                  QByteArray(place.folder.data(), static_cast<qsizetype>(place.folder.size())));
    item->setToolTip(ShownName(WithoutTrailingSlash(place.folder), cp_));
  }
  MarkPlace();
}

// The place whose folder is shown is the selected one, as in a file manager.
void OpenFileDialog::MarkPlace() {
  const QByteArray shown(folder_.data(), static_cast<qsizetype>(folder_.size()));
  for (int row = 0; row < places_->count(); ++row) {
    if (places_->item(row)->data(Qt::UserRole).toByteArray() == shown) {
      places_->setCurrentRow(row);
      return;
    }
  }
  places_->clearSelection();
}

void OpenFileDialog::OpenPlace(const QModelIndex& index) {
  const std::string folder = index.data(Qt::UserRole).toByteArray().toStdString();
  // A double click is also two clicks: the folder is read once.
  if (!folder.empty() && folder != folder_) ShowFolder(folder);
  MarkPlace();
}

void OpenFileDialog::Activate(const QModelIndex& index) {
  if (!index.isValid()) return;
  OpenPath(folder_ + NameOf(index), false);
}

void OpenFileDialog::accept() {
  const QString text = file_name_->text();
  const QModelIndexList selected = list_->selectionModel()->selectedRows();
  if (text.isEmpty()) {
    if (selected.size() == 1 && IsFolder(selected.front())) Activate(selected.front());
    return;
  }
  // A name that the list put in the box is that entry's: its spelling, read as typed, may
  // name another one (the byte 0xC4 is spelled \xC4, which typed is a name of four
  // characters).
  if (box_path_) {
    OpenPath(*box_path_, false);
    return;
  }
  OpenTyped(text);
}

void OpenFileDialog::OpenTyped(const QString& text) {
  // What was typed is read two ways: as the bytes of the typed characters, and as the
  // dialog's spelling of names, in which \xHH is one byte and \\ a backslash. The exact
  // bytes come first, so that a name can always be typed as it is; the spelling reaches
  // the names whose bytes cannot be typed.
  const std::vector<std::string> readings = Readings(text);
  // The first reading that names an entry is opened; else the first that a folder on its
  // way refused to look up, so that the user hears why; else the exact one is refused.
  const auto first_with = [&](int error) -> const std::string* {
    for (const std::string& reading : readings) {
      if (LookUpError(AbsolutePath(reading), calls_) == error) return &reading;
    }
    return nullptr;
  };
  const std::string* chosen = first_with(0);
  if (chosen == nullptr) chosen = first_with(EACCES);
  if (chosen == nullptr) chosen = &readings.front();
  OpenPath(AbsolutePath(*chosen), chosen->back() == '/');
}

std::vector<std::string> OpenFileDialog::Readings(const QString& text) const {
  std::vector<std::string> readings = {FromUtf8(text.toStdString(), cp_)};
  const std::optional<std::string> spelled = FromUtf8Escaped(text.toStdString(), cp_);
  if (spelled && !spelled->empty() && *spelled != readings.front()) readings.push_back(*spelled);
  return readings;
}

std::string OpenFileDialog::AbsolutePath(const std::string& typed) const {
  // The home is asked for only where a ~ leads what was typed.
  const bool home_typed = !typed.empty() && typed.front() == '~';
  return ResolvePath(folder_, home_typed ? ExpandHome(typed, HomeFolder(calls_)) : typed);
}

std::optional<std::vector<TNameCandidate>> OpenFileDialog::CompletionsIn(
    const QString& folder_text) const {
  std::string folder = folder_;
  if (!folder_text.isEmpty()) {
    // The folder part is read as Open reads a typed path: the first reading that is a folder.
    folder.clear();
    for (const std::string& reading : Readings(folder_text)) {
      const std::string path = AbsolutePath(reading);
      if (IsFolderPath(path, calls_)) {
        folder = path == "/" ? path : path + '/';
        break;
      }
    }
    if (folder.empty()) return std::nullopt;
  }
  TFolderListing listing = ListFolderItems(folder, calls_);
  if (listing.error != 0 && listing.items.empty()) return std::nullopt;
  std::vector<TNameCandidate> candidates;
  candidates.reserve(listing.items.size());
  for (const TFolderItem& item : listing.items) {
    QString text = ShownName(item.name, cp_);
    if (item.is_directory) text += u'/';
    candidates.push_back({std::move(text), folder + item.name, item.name.front() == '.'});
  }
  return candidates;
}

void OpenFileDialog::PlaceOnScreen() {
  FitWindowOnScreen(*this, frameGeometry());
}

void OpenFileDialog::OpenPath(const std::string& path, bool as_folder) {
  if (IsFolderPath(path, calls_)) {
    ShowFolder(path);
    return;
  }
  if (LookUpError(path, calls_) == EACCES) {
    // The folder that refused is the deepest one on the way that can itself be looked up.
    std::string folder = CleanPath(FolderOf(path));
    while (folder != "/" && LookUpError(folder, calls_) != 0) folder = CleanPath(FolderOf(folder));
    TellUnreadable(folder);
    return;
  }
  if (as_folder) {
    Refuse("%1\nDirectory not found.\nPlease verify the correct directory name was given.", path);
    return;
  }
  const std::string folder = FolderOf(path);
  if (!IsFolderPath(folder, calls_)) {
    Refuse("%1\nDirectory not found.\nPlease verify the correct directory name was given.",
           WithoutTrailingSlash(folder));
    return;
  }
  if (!PathExists(path, calls_)) {
    // Qt's own dialog names the missing file by its bare name.
    Refuse("%1\nFile not found.\nPlease verify the correct file name was given.",
           path.substr(folder.size()));
    return;
  }
  chosen_ = path;
  QDialog::accept();
}

void OpenFileDialog::Refuse(const char* message, const std::string& subject) {
  Warn(FileDialogText(message).arg(ShownName(subject, cp_)), "notFoundBox");
}

void OpenFileDialog::TellUnreadable(const std::string& folder) {
  const std::string shown = ShownName(WithoutTrailingSlash(folder), cp_).toStdString();
  const std::string text = FormatText(folder_unreadable_, {shown});
  const QString message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // A box opened before the dialog shows would stand alone on the screen.
  if (showing_ || !isVisible()) {
    pending_message_ = message;
    return;
  }
  Warn(message, "unreadableBox");
}

void OpenFileDialog::TellPending() {
  const QString message = std::exchange(pending_message_, QString());
  if (!message.isEmpty() && isVisible()) Warn(message, "unreadableBox");
}

void OpenFileDialog::Warn(const QString& text, const char* object_name) {
  QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
  box.setObjectName(QString::fromLatin1(object_name));
  box.exec();
}

void OpenFileDialog::PutSelectionInTheBox() {
  const QModelIndexList selected = list_->selectionModel()->selectedRows();
  if (selected.size() == 1 && !IsFolder(selected.front())) {
    file_name_->setText(selected.front().data(Qt::DisplayRole).toString());
    box_path_ = folder_ + NameOf(selected.front());
  }
  UpdateOpenButton();
}

void OpenFileDialog::UpdateOpenButton() {
  const QModelIndexList selected = list_->selectionModel()->selectedRows();
  const bool enabled =
      !file_name_->text().isEmpty() || (selected.size() == 1 && IsFolder(selected.front()));
  // A disabled button loses the focus to the next one, Cancel, which as the focused
  // button would then take the Enter meant for Open.
  if (!enabled && open_->hasFocus()) file_name_->setFocus();
  open_->setEnabled(enabled);
}

void OpenFileDialog::SelectEntry(const std::string& name) {
  if (name.empty() || model_->rowCount() == 0) return;
  const QModelIndexList found = model_->match(
      model_->index(0, FolderItemModel::kNameColumn), FolderItemModel::kBytesRole,
      QByteArray(name.data(), static_cast<qsizetype>(name.size())), 1, Qt::MatchExactly);
  if (found.isEmpty()) return;
  const QModelIndex& index = found.front();
  list_->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list_->scrollTo(index);
}

}  // namespace tovrel
