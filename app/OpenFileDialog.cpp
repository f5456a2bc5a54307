#include "app/OpenFileDialog.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/TextBridge.h"
#include "platform/FolderItems.h"
#include "platform/Locale.h"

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

// An absolute path with its "." and ".." parts and repeated '/' resolved by their text,
// as Qt's own dialog resolves what is typed (QDir::cleanPath): no trailing '/', and "/"
// for the root.
std::string CleanPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string clean;
  for (const std::string_view part : parts) {
    clean += '/';
    clean += part;
  }
  return clean.empty() ? std::string("/") : clean;
}

// The folder that holds the entry `path` (a clean path), ending in '/'.
std::string FolderOf(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1);
}

// A folder's path as a person reads it: without the trailing '/', except for the root.
std::string WithoutTrailingSlash(const std::string& folder) {
  return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

// Names and types are compared as Qt's own dialog compares them: in the language's
// order, letter case aside, numbers by their value (file2 before file10).
QCollator NaturalOrder() {
  QCollator collator;
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

bool IsHidden(const std::string& name) {
  return !name.empty() && name.front() == '.';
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

// The listed entries of one folder, each with its exact bytes, in the columns of Qt's
// own dialog. It holds a vector and the order of the shown rows, so that a folder of
// 100,000 files is one sort and no item objects; it watches nothing.
class FolderItemModel : public QAbstractTableModel {
 public:
  enum Column { kNameColumn, kSizeColumn, kTypeColumn, kModifiedColumn, kColumnCount };

  FolderItemModel(TCodePage cp, QObject* parent) : QAbstractTableModel(parent), cp_(cp) {
    kinds_.push_back({QString(), icons_.icon(QFileIconProvider::Folder)});
  }

  void SetItems(std::vector<TFolderItem> items) {
    beginResetModel();
    entries_.clear();
    keys_.clear();
    entries_.reserve(items.size());
    keys_.reserve(items.size());
    const QCollator collator = NaturalOrder();
    for (TFolderItem& item : items) {
      QString text = OpenFileDialog::ShownName(item.name, cp_);
      const std::size_t kind = item.is_directory ? kFolderKind : KindOf(text);
      keys_.push_back(collator.sortKey(text));
      entries_.push_back({std::move(item), std::move(text), kind});
    }
    ChooseRows();
    endResetModel();
  }

  void SetShowHidden(bool show) {
    beginResetModel();
    show_hidden_ = show;
    ChooseRows();
    endResetModel();
  }

  const TFolderItem& ItemAt(int row) const { return Shown(row).item; }
  const QString& TextAt(int row) const { return Shown(row).text; }

  // The shown row of the entry whose bytes are `name`, or -1.
  int RowOfName(const std::string& name) const {
    for (std::size_t row = 0; row < rows_.size(); ++row) {
      if (entries_[rows_[row]].item.name == name) return static_cast<int>(row);
    }
    return -1;
  }

  void RetranslateHeaders() { emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }

  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : kColumnCount;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return QVariant();
    const Entry& entry = Shown(index.row());
    const TFolderItem& item = entry.item;
    switch (role) {
      case Qt::DisplayRole:
        switch (index.column()) {
          case kNameColumn:
            return entry.text;
          case kSizeColumn:
            if (item.is_directory || item.size < 0) return QString();
            return QLocale().formattedDataSize(item.size);
          case kTypeColumn:
            return TypeText(entry.kind);
          case kModifiedColumn:
            if (item.modified < 0) return QString();
            return QLocale().toString(QDateTime::fromSecsSinceEpoch(item.modified),
                                      QLocale::ShortFormat);
        }
        break;
      case Qt::DecorationRole:
        if (index.column() == kNameColumn) return kinds_[entry.kind].icon;
        break;
      case Qt::TextAlignmentRole:
        if (index.column() == kSizeColumn) return QVariant(Qt::AlignTrailing | Qt::AlignVCenter);
        break;
    }
    return QVariant();
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
      return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The source texts of QFileSystemModel, which Qt's translations hold.
    switch (section) {
      case kNameColumn:
        return QCoreApplication::translate("QFileSystemModel", "Name");
      case kSizeColumn:
        return QCoreApplication::translate("QFileSystemModel", "Size");
      case kTypeColumn:
        return QCoreApplication::translate("QFileSystemModel", "Type", "All other platforms");
      case kModifiedColumn:
        return QCoreApplication::translate("QFileSystemModel", "Date Modified");
    }
    return QVariant();
  }

  void sort(int column, Qt::SortOrder order) override {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> kept;
    kept.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) kept.push_back(rows_[Row(index.row())]);
    sort_column_ = column;
    sort_order_ = order;
    ChooseRows();
    std::vector<int> row_of(entries_.size(), -1);
    for (std::size_t row = 0; row < rows_.size(); ++row) {
      row_of[rows_[row]] = static_cast<int>(row);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
      const int row = row_of[kept[Row(i)]];
      after.push_back(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  }

 private:
  static constexpr std::size_t kFolderKind = 0;

  struct Entry {
    TFolderItem item;
    QString text;
    std::size_t kind;  // index into kinds_
  };
  struct Kind {
    QString type;  // empty for folders, whose text follows the loaded translation
    QIcon icon;
  };

  // Qt counts rows in int and qsizetype; the vectors count in size_t.
  template <typename Count>
  static std::size_t Row(Count row) {
    return static_cast<std::size_t>(row);
  }
  const Entry& Shown(int row) const { return entries_[rows_[Row(row)]]; }

  QString TypeText(std::size_t kind) const {
    if (kind == kFolderKind) {
      return QCoreApplication::translate("QAbstractFileIconProvider", "Folder",
                                         "All other platforms");
    }
    return kinds_[kind].type;
  }

  // A file's type and icon by its name alone, never by its content: reading 100,000 files
  // to show a folder would be slow, and the name is all that decodes for certain. Names
  // with one extension share one look-up.
  std::size_t KindOf(const QString& text) {
    const qsizetype dot = text.lastIndexOf(u'.');
    const QString key = (dot < 0 ? text : text.mid(dot)).toLower();
    const auto known = kind_of_key_.constFind(key);
    if (known != kind_of_key_.constEnd()) return *known;
    const QMimeType mime = mime_.mimeTypeForFile(text, QMimeDatabase::MatchExtension);
    const QIcon fallback = icons_.icon(QFileIconProvider::File);
    kinds_.push_back(
        {mime.comment().isEmpty() ? mime.name() : mime.comment(),
         QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), fallback))});
    const std::size_t kind = kinds_.size() - 1;
    kind_of_key_.insert(key, kind);
    return kind;
  }

  // The shown entries in the order of the sorted column, as Qt's own dialog orders them:
  // folders first by name and by size, a descending order the ascending one reversed, and
  // ties in the order of the names.
  void ChooseRows() {
    rows_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (show_hidden_ || !IsHidden(entries_[i].item.name)) rows_.push_back(i);
    }
    const std::vector<std::size_t> type_rank =
        sort_column_ == kTypeColumn ? TypeRanks() : std::vector<std::size_t>(kinds_.size());
    std::sort(rows_.begin(), rows_.end(), [&](std::size_t a, std::size_t b) {
      const int order = CompareByColumn(a, b, type_rank);
      if (order != 0) return order < 0;
      const int by_name = keys_[a].compare(keys_[b]);
      if (by_name != 0) return by_name < 0;
      return entries_[a].item.name < entries_[b].item.name;
    });
    if (sort_order_ == Qt::DescendingOrder) std::reverse(rows_.begin(), rows_.end());
  }

  // The types are few: each gets its rank once, and the entries compare ranks. Two
  // extensions of one type (.jpg, .jpeg) share a rank, so that their files mix by name.
  std::vector<std::size_t> TypeRanks() const {
    const QCollator collator = NaturalOrder();
    std::vector<std::size_t> kinds(kinds_.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] = i;
    std::sort(kinds.begin(), kinds.end(), [&](std::size_t a, std::size_t b) {
      return collator.compare(TypeText(a), TypeText(b)) < 0;
    });
    std::vector<std::size_t> rank(kinds_.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      if (i > 0 && collator.compare(TypeText(kinds[i - 1]), TypeText(kinds[i])) != 0) ++next;
      rank[kinds[i]] = next;
    }
    return rank;
  }

  // How two entries compare by the sorted column alone (folders first by name and by size);
  // 0 leaves it to their names.
  int CompareByColumn(std::size_t a, std::size_t b,
                      const std::vector<std::size_t>& type_rank) const {
    const TFolderItem& left = entries_[a].item;
    const TFolderItem& right = entries_[b].item;
    const auto compare = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (sort_column_) {
      case kSizeColumn:
        if (left.is_directory != right.is_directory) return left.is_directory ? -1 : 1;
        return compare(left.size, right.size);
      case kTypeColumn:
        return compare(type_rank[entries_[a].kind], type_rank[entries_[b].kind]);
      case kModifiedColumn:
        return compare(left.modified, right.modified);
      default:
        if (left.is_directory != right.is_directory) return left.is_directory ? -1 : 1;
        return 0;
    }
  }

  TCodePage cp_;
  std::vector<Entry> entries_;
  std::vector<QCollatorSortKey> keys_;  // beside entries_: a sort key has no empty state
  std::vector<std::size_t> rows_;       // the shown entries, in their order
  int sort_column_ = kNameColumn;
  Qt::SortOrder sort_order_ = Qt::AscendingOrder;
  bool show_hidden_ = false;
  QFileIconProvider icons_;
  QMimeDatabase mime_;
  std::vector<Kind> kinds_;
  QHash<QString, std::size_t> kind_of_key_;
};

OpenFileDialog::OpenFileDialog(TCodePage cp, QWidget* parent, SystemCalls& calls,
                               std::string folder_unreadable)
    : QDialog(parent), cp_(cp), calls_(calls), folder_unreadable_(std::move(folder_unreadable)) {
  setObjectName(QStringLiteral("OpenDialog1"));
  setSizeGripEnabled(true);
  CreateControls();
  RetranslateUi();
  resize(620, 420);
}

OpenFileDialog::~OpenFileDialog() = default;

QString OpenFileDialog::ShownName(std::string_view bytes, TCodePage cp) {
  // Plain ASCII without a backslash shows as itself in every code page, and most names of
  // a large folder are plain ASCII; they skip the converter.
  const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '\\';
  });
  if (plain) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const std::string utf8 = ToUtf8Escaped(bytes, cp);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void OpenFileDialog::CreateControls() {
  look_in_label_ = new QLabel(this);
  look_in_label_->setObjectName(QStringLiteral("lookInLabel"));
  look_in_ = new QComboBox(this);
  look_in_->setObjectName(QStringLiteral("lookInCombo"));
  look_in_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  look_in_->setMinimumWidth(50);
  to_parent_ = new QToolButton(this);
  to_parent_->setObjectName(QStringLiteral("toParentButton"));
  to_parent_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent, nullptr, this));
  to_parent_->setAutoRaise(true);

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
  file_name_ = new QLineEdit(this);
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
  look_in_row->addWidget(to_parent_);
  auto* grid = new QGridLayout(this);
  grid->addWidget(look_in_label_, 0, 0);
  grid->addLayout(look_in_row, 0, 1, 1, 2);
  grid->addWidget(list_, 1, 0, 1, 3);
  grid->addWidget(file_name_label_, 2, 0);
  grid->addWidget(file_name_, 2, 1);
  grid->addWidget(buttons_, 2, 2, 2, 1);
  grid->addWidget(file_type_label_, 3, 0);
  grid->addWidget(file_type_, 3, 1);
  // As wide as its caption: a click beside it would toggle it from afar.
  grid->addWidget(show_hidden_, 4, 1, Qt::AlignLeft);

  setTabOrder(look_in_, to_parent_);
  setTabOrder(to_parent_, list_);
  setTabOrder(list_, file_name_);
  setTabOrder(file_name_, open_);
  setTabOrder(open_, cancel_);
  setTabOrder(cancel_, file_type_);
  setTabOrder(file_type_, show_hidden_);
  file_name_->setFocus();

  connect(look_in_, &QComboBox::activated, this,
          [this](int index) { ShowFolder(look_in_->itemData(index).toByteArray().toStdString()); });
  connect(to_parent_, &QToolButton::clicked, this, &OpenFileDialog::GoUp);
  connect(list_, &QAbstractItemView::doubleClicked, this, &OpenFileDialog::Activate);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &OpenFileDialog::PutSelectionInTheBox);
  connect(file_name_, &QLineEdit::textChanged, this, &OpenFileDialog::UpdateOpenButton);
  // What the user types is a name of their own, read as typed, not the entry that the list
  // put in the box.
  connect(file_name_, &QLineEdit::textEdited, this, [this] { box_entry_.reset(); });
  connect(buttons_, &QDialogButtonBox::accepted, this, &OpenFileDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &OpenFileDialog::reject);
  connect(show_hidden_, &QCheckBox::toggled, this, [this](bool show) {
    const QModelIndex current = list_->currentIndex();
    const std::string name = current.isValid() ? model_->ItemAt(current.row()).name : "";
    model_->SetShowHidden(show);
    SelectRow(model_->RowOfName(name));
  });
  auto* show_hidden_key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
  connect(show_hidden_key, &QShortcut::activated, show_hidden_, &QCheckBox::toggle);
  // Qt's own dialog translates its Alt+Up, and its Chinese translation leaves it empty;
  // the key stays Alt+Up here in every language.
  auto* up_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this);
  connect(up_key, &QShortcut::activated, this, &OpenFileDialog::GoUp);
}

void OpenFileDialog::RetranslateUi() {
  // A title that the caller set stays; the default one follows the language.
  if (windowTitle() == default_title_) {
    default_title_ = FileDialogText("Open");
    setWindowTitle(default_title_);
  }
  look_in_label_->setText(FileDialogText("Look in:"));
  to_parent_->setToolTip(FileDialogText("Parent Directory"));
  to_parent_->setAccessibleName(FileDialogText("Parent Directory"));
  list_->setAccessibleName(FileDialogText("Files"));
  file_name_label_->setText(FileDialogText("File &name:"));
  file_name_->setAccessibleName(WithoutMnemonic(file_name_label_->text()));
  open_->setText(FileDialogText("&Open"));
  open_->setAccessibleName(WithoutMnemonic(open_->text()));
  cancel_->setAccessibleName(WithoutMnemonic(cancel_->text()));
  file_type_label_->setText(FileDialogText("Files of type:"));
  show_hidden_->setText(FileDialogText("Show &hidden files"));
  model_->RetranslateHeaders();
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
  // A folder that could not be read before the dialog showed is told of over the dialog,
  // once its window is up.
  if (!pending_message_.isEmpty()) QTimer::singleShot(0, this, &OpenFileDialog::TellPending);
}

void OpenFileDialog::SelectPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  if (folder.empty() || folder.front() != '/') folder = CurrentFolder(calls_) + folder;
  folder = CleanPath(folder);
  const std::string wanted = folder;
  while (folder != "/" && !IsFolderPath(folder, calls_)) folder = CleanPath(FolderOf(folder));
  ShowFolder(folder);
  if (folder != wanted || name.empty()) return;
  SelectRow(model_->RowOfName(name));
  file_name_->setText(ShownName(name, cp_));
  box_entry_ = name;
}

void OpenFileDialog::ShowFolder(const std::string& folder) {
  const std::string left = folder_;
  std::string path = folder;
  if (path.empty() || path.front() != '/') {
    const std::string current = CurrentFolder(calls_);
    path = (current.empty() ? std::string("/") : current) + path;
  }
  path = CleanPath(path);
  if (path != "/") path += '/';
  TFolderListing listing = ListFolderItems(path, calls_);
  if (listing.error != 0 && listing.items.empty() && !left.empty()) {
    // Nothing of it could be read: the user keeps the folder they were in, and what they
    // typed, and is told why.
    look_in_->setCurrentIndex(0);
    TellUnreadable(path);
    return;
  }
  folder_ = path;
  model_->SetItems(std::move(listing.items));
  FillLookIn();
  to_parent_->setEnabled(folder_ != "/");
  file_name_->clear();
  box_entry_.reset();
  list_->scrollToTop();
  // Going up, the folder that leads back to where the user was is the current row, so
  // that the keyboard goes on from there.
  if (left.size() > folder_.size() && left.compare(0, folder_.size(), folder_) == 0) {
    const std::size_t end = left.find('/', folder_.size());
    SelectRow(model_->RowOfName(left.substr(folder_.size(), end - folder_.size())));
  }
  UpdateOpenButton();
  // A folder read only part way, or the first one the dialog shows, is shown with what
  // could be read, and told of.
  if (listing.error != 0) TellUnreadable(folder_);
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

void OpenFileDialog::Activate(const QModelIndex& index) {
  if (!index.isValid()) return;
  OpenPath(folder_ + model_->ItemAt(index.row()).name, false);
}

void OpenFileDialog::accept() {
  const QString text = file_name_->text();
  const QModelIndexList selected = list_->selectionModel()->selectedRows();
  if (text.isEmpty()) {
    if (selected.size() == 1 && model_->ItemAt(selected.front().row()).is_directory) {
      Activate(selected.front());
    }
    return;
  }
  // A name that the list put in the box is that entry's: its spelling, read as typed, may
  // name another one (the byte 0xC4 is spelled \xC4, which typed is a name of four
  // characters).
  if (box_entry_) {
    OpenPath(folder_ + *box_entry_, false);
    return;
  }
  OpenTyped(text);
}

void OpenFileDialog::OpenTyped(const QString& text) {
  // What was typed is read two ways: as the bytes of the typed characters, and as the
  // dialog's spelling of names, in which \xHH is one byte and \\ a backslash. The exact
  // bytes come first, so that a name can always be typed as it is; the spelling reaches
  // the names whose bytes cannot be typed.
  std::vector<std::string> readings = {Bytes(text, cp_)};
  const std::optional<std::string> spelled = FromUtf8Escaped(text.toStdString(), cp_);
  if (spelled && !spelled->empty() && *spelled != readings.front()) readings.push_back(*spelled);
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

std::string OpenFileDialog::AbsolutePath(const std::string& typed) const {
  return CleanPath(typed.front() == '/' ? typed : folder_ + typed);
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
  if (selected.size() == 1 && !model_->ItemAt(selected.front().row()).is_directory) {
    file_name_->setText(model_->TextAt(selected.front().row()));
    box_entry_ = model_->ItemAt(selected.front().row()).name;
  }
  UpdateOpenButton();
}

void OpenFileDialog::UpdateOpenButton() {
  const QModelIndexList selected = list_->selectionModel()->selectedRows();
  const bool enabled =
      !file_name_->text().isEmpty() ||
      (selected.size() == 1 && model_->ItemAt(selected.front().row()).is_directory);
  // A disabled button loses the focus to the next one, Cancel, which as the focused
  // button would then take the Enter meant for Open.
  if (!enabled && open_->hasFocus()) file_name_->setFocus();
  open_->setEnabled(enabled);
}

void OpenFileDialog::SelectRow(int row) {
  if (row < 0) return;
  const QModelIndex index = model_->index(row, FolderItemModel::kNameColumn);
  list_->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list_->scrollTo(index);
}

}  // namespace tovrel
