#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <optional>

#include "app/GivenSample.h"
#include "app/LinkLabel.h"
#include "app/MainRequestWindow.h"
#include "app/OpenFileDialog.h"
#include "app/PaletteFollower.h"
#include "app/ReadableColour.h"
#include "app/TextBridge.h"
#include "app/TovrelApplication.h"
#include "app/WindowPlacement.h"
#include "platform/Locale.h"
#include "platform/Process.h"
#include "rename/Leftovers.h"
#include "rename/RenameRequest.h"
#include "ui_MainWindow.h"
#include "util/BusyScope.h"
#include "util/MainWindowLayout.h"
#include "util/PathSplit.h"
#include "util/TextCase.h"

// The icon lives in a static library, whose resource the linker would otherwise drop.
static void InitResources() {
  Q_INIT_RESOURCE(tovrel);
}

namespace tovrel {
namespace {

// A rectangle of the designed layout as Qt keeps one.
constexpr QRect LayoutRect(const TLayoutRect& rect) {
  return QRect(rect.left, rect.top, rect.width, rect.height);
}

// The window's designed place and outer size, frame included.
constexpr QRect kDesignedRect = LayoutRect(kDesignedWindowRect);

// fontconfig maps neither "SimSun" nor "宋体" to a Chinese font, and without a list Qt
// draws Chinese with whichever CJK face sorts first. Debian's Song-style UMing has crisp
// bitmaps at 12 pixels. "Tahoma" falls back to the desktop's sans serif.
void InstallFontSubstitutes() {
  QFont::insertSubstitutions(QStringLiteral("SimSun"),
                             {QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"),
                              QStringLiteral("Noto Serif CJK SC")});
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("AR PL UMing CN")});
}

// The mode buttons behave as a Windows dialog's radio group: the selected one is the
// group's tab stop, and while none is selected the first one is, so that the keyboard can
// reach the group at all.
void UpdateRadioTabStops(const std::array<QRadioButton*, 3>& buttons) {
  const bool none = std::none_of(buttons.begin(), buttons.end(),
                                 [](const QRadioButton* button) { return button->isChecked(); });
  for (QRadioButton* button : buttons) {
    const bool stop = button->isChecked() || (none && button == buttons.front());
    button->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

// The step that an arrow key takes through a radio group: +1, -1, or 0 for any other key.
int ArrowStep(int key) {
  switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Right:
      return 1;
    case Qt::Key_Up:
    case Qt::Key_Left:
      return -1;
    default:
      return 0;
  }
}

// Puts each control of the window's content at its designed rectangle, which the Windows
// program's window shares; the widgets are found by the roles' object names.
void PlaceControls(QWidget& content) {
  for (const TControlPlace& place : kMainWindowLayout) {
    auto* control =
        content.findChild<QWidget*>(QLatin1String(place.name), Qt::FindDirectChildrenOnly);
    if (control == nullptr) qFatal("The window's layout has no control named %s", place.name);
    control->setGeometry(LayoutRect(place.rect));
  }
}

// The format in which a file manager drags files: one URI a line.
constexpr char kUriListFormat[] = "text/uri-list";

// How a dropped sample is answered to the drag's source. The file is only read, never moved:
// Move would tell a file manager that the file now lives here, and it would remove its own.
std::optional<Qt::DropAction> SampleDropAction(Qt::DropActions possible) {
  if (possible.testFlag(Qt::CopyAction)) return Qt::CopyAction;
  if (possible.testFlag(Qt::LinkAction)) return Qt::LinkAction;
  return std::nullopt;
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, FileSystem& file_system, UrlOpener open_url, TCodePage cp,
                       QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::MainWindow>()),
      dialogs_(dialogs),
      file_system_(file_system),
      open_url_(std::move(open_url)),
      cp_(cp),
      texts_([this](std::string_view utf8) { return FromUtf8(utf8, cp_); }) {
  InitResources();
  InstallFontSubstitutes();
  ui_->setupUi(this);
  SetUpControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::SetUpControls() {
  Ui::MainWindow& ui = *ui_;
  setWindowIcon(QIcon(QStringLiteral(":/tovrel.ico")));
  move(kDesignedRect.topLeft());
  PlaceControls(*ui.content);
  // Song-style bitmaps are crisp at 12 pixels without antialiasing.
  QFont window_font = font();
  window_font.setStyleStrategy(QFont::NoAntialias);
  setFont(window_font);

  // The folder and extension fields look like the window, not like fields to type into,
  // whatever the palette: a dark one keeps their text on a dark background.
  for (QLineEdit* field : {ui.folderField, ui.extensionField}) {
    new PaletteFollower(*field, [](QPalette& own, const QPalette& inherited) {
      own.setColor(QPalette::Base, inherited.color(QPalette::Window));
    });
  }
  // The Browse button's caption is black by design, which does not read on the buttons of a
  // dark palette; there it takes the palette's own caption colour.
  KeepDesignedColourReadable(*ui.browseButton, QPalette::ButtonText, QPalette::Button);
  const std::array<QRadioButton*, 3> radio_buttons = {ui.serialRadio, ui.suffixRadio,
                                                      ui.replaceRadio};
  UpdateRadioTabStops(radio_buttons);
  for (QRadioButton* button : radio_buttons) {
    connect(button, &QRadioButton::toggled, this,
            [radio_buttons] { UpdateRadioTabStops(radio_buttons); });
    button->installEventFilter(this);
  }
  for (QPushButton* button : {ui.renameButton, ui.browseButton}) button->installEventFilter(this);
  // A file dropped anywhere on the window is the sample. Qt hands a drop to the innermost
  // widget that takes drops, and a text field would take a file's URI as its text: the
  // window answers the drops of URIs that reach those widgets, and the fields keep taking
  // dragged text.
  setAcceptDrops(true);
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->acceptDrops()) child->installEventFilter(this);
  }

  // Labels are as large as their captions; the content grows to hold them, and the scroll
  // area shows scroll bars when the window is smaller than that.
  QRect bounds(0, 0, ui.content->width(), ui.content->height());
  for (QLabel* label : ui.content->findChildren<QLabel*>()) {
    label->adjustSize();
    // UMing draws its underline below the text's own height (one row under the baseline
    // plus the underline's offset); keep it inside the label.
    if (label->font().underline()) {
      const QFontMetrics metrics = label->fontMetrics();
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->resize(label->width(),
                    std::max(label->height(),
                             metrics.ascent() + 1 + metrics.underlinePos() + metrics.lineWidth()));
    }
    if (QWidget* buddy = label->buddy()) buddy->setAccessibleName(label->text());
    bounds |= label->geometry();
  }
  ui.content->setFixedSize(bounds.size());
  PlaceOnScreen();
  ui.scrollArea->viewport()->setBackgroundRole(QPalette::Window);
  ui.content->setBackgroundRole(QPalette::Window);

  connect(ui.homepageLink, &LinkLabel::activated, this,
          [this] { Guarded(&MainWindow::HomepageClicked); });
  connect(ui.renameButton, &QPushButton::clicked, this,
          [this] { Guarded(&MainWindow::RenameClicked); });
  connect(ui.browseButton, &QPushButton::clicked, this,
          [this] { Guarded(&MainWindow::BrowseClicked); });

  ui.sampleField->setFocus();
}

void MainWindow::Guarded(void (MainWindow::*handler)()) {
  Guarded([this, handler] { (this->*handler)(); });
}

void MainWindow::Guarded(const std::function<void()>& handler) {
  // An exception would otherwise unwind through Qt's frames, and through the event loops of
  // any box the handler has open, before the application caught it.
  try {
    handler();
  } catch (...) {
    ShowCaughtError(dialogs_, QCoreApplication::applicationName());
  }
}

void MainWindow::RenameClicked() {
  if (busy_) return;  // a click during a run would start a second batch inside the first
  BusyScope busy(busy_);
  const TovrelApplication::RequestScope request;
  MainRequestWindow window(*this, dialogs_, QCoreApplication::applicationName());
  RunRenameRequest(window, file_system_, texts_, cp_);
}

void MainWindow::BrowseClicked() {
  // Browsing during a run would change the fields under a running batch.
  if (busy_) return;
  BusyScope busy(busy_);
  // A dialog of its own for every browse step, which reads the folder it shows afresh.
  OpenFileDialog dialog(cp_, this);
  // The dialog opens with the last chosen file.
  if (!last_choice_.empty()) dialog.SelectPath(last_choice_);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (!accepted) return;
  TakeSample(dialog.ChosenPath());
}

void MainWindow::OpenSample(const std::string& path) {
  // A sample taken during a run would change the fields under a running batch.
  if (busy_) return;
  BusyScope busy(busy_);
  Guarded([this, &path] { TakeSample(path); });
}

void MainWindow::TakeSample(const std::string& path) {
  last_choice_ = path;
  const TovrelApplication::RequestScope request;
  MainRequestWindow window(*this, dialogs_, QCoreApplication::applicationName());
  // The fields keep what they had: a hidden file is no sample.
  if (!AcceptSample(path, window, file_system_, texts_)) return;
  ChooseSample(last_choice_);
  // A batch in this folder that was ended by a kill may have left files under temporary
  // names: the user is offered their names back before anything else is done there.
  RunLeftoverCheck(folder_bytes_, window, file_system_, texts_);
}

void MainWindow::ChooseSample(const std::string& path) {
  const TPathParts parts = SplitPath(path, kPosixSeparators, cp_);
  // Linux file names are case-sensitive, so the folder keeps its letter case.
  folder_bytes_ = std::string(parts.folder);
  extension_bytes_ = LowerCase(parts.extension, cp_);
  ui_->sampleField->setText(Display(path, cp_));
  ui_->folderField->setText(Display(folder_bytes_, cp_));
  ui_->extensionField->setText(Display(extension_bytes_, cp_));
  ChangeDirectory(folder_bytes_);
}

void MainWindow::HomepageClicked() {
  if (open_url_) open_url_(QUrl(QStringLiteral(TOVREL_HOMEPAGE)));
}

void MainWindow::PlaceOnScreen() {
  placed_frame_ = FrameMargins(*this);
  const QSize frame(placed_frame_.left() + placed_frame_.right(),
                    placed_frame_.top() + placed_frame_.bottom());
  // As designed, but never smaller than the content; then on the screen, where scroll bars
  // show what a smaller screen cannot.
  const QRect wanted(kDesignedRect.topLeft(),
                     kDesignedRect.size().expandedTo(ui_->content->size() + frame));
  const QRect client = FitClientOnScreen(wanted, placed_frame_, screen()->availableGeometry());
  // A move places the frame's corner (X's north-west gravity), so that a window manager that
  // frames the window later moves its client area, and that move tells the window its frame.
  move(client.left() - placed_frame_.left(), client.top() - placed_frame_.top());
  resize(client.size());
}

void MainWindow::PlaceOnceFramed() {
  // The frame is known only once the window manager has framed the window, some time after
  // it was shown (an X window manager reparents it, and Qt learns the frame from a move);
  // the designed place and size are the outer ones, frame included. Once placed with its
  // frame, the window stays where the user puts it, maximised or moved.
  if (framed_ || FrameMargins(*this) == placed_frame_) return;
  framed_ = true;
  PlaceOnScreen();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  PlaceOnceFramed();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  PlaceOnceFramed();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Esc stops a running batch or undo between two files; at any other time it does nothing.
  // The fields and buttons leave it to the window.
  if (event->key() == Qt::Key_Escape && running_) {
    cancel_requested_ = true;
    return;
  }
  QWidget::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  closed_ = true;
  QWidget::closeEvent(event);
}

bool MainWindow::AnswerFileDrag(QDropEvent* event) {
  const QMimeData* dragged = event->mimeData();
  if (dragged == nullptr || !dragged->hasFormat(QLatin1String(kUriListFormat))) return false;
  // The list's own bytes: QMimeData::urls() reads them as UTF-8, and a name's bytes that are
  // not UTF-8 would be lost.
  const QByteArray uri_list = dragged->data(QLatin1String(kUriListFormat));
  std::optional<std::string> sample;
  // While files are renamed the fields stay as the running batch read them.
  if (!busy_) {
    sample = SampleFromUriList(
        std::string_view(uri_list.constData(), static_cast<std::size_t>(uri_list.size())));
  }
  const std::optional<Qt::DropAction> action = SampleDropAction(event->possibleActions());
  if (!sample || !action) {
    event->ignore();
    return true;
  }
  event->setDropAction(*action);
  event->accept();
  if (event->type() == QEvent::Drop) {
    // Taken once the drop has been answered: the source waits for the answer, and a question
    // about the files that a killed batch left there would keep it waiting.
    QMetaObject::invokeMethod(
        this, [this, path = *sample] { OpenSample(path); }, Qt::QueuedConnection);
  }
  return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!AnswerFileDrag(event)) QWidget::dragEnterEvent(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (!AnswerFileDrag(event)) QWidget::dragMoveEvent(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (!AnswerFileDrag(event)) QWidget::dropEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      if (AnswerFileDrag(static_cast<QDropEvent*>(event))) return true;
      break;
    default:
      break;
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter presses the focused button, as in a Windows dialog; Qt presses it only on Space.
    auto* push_button = qobject_cast<QPushButton*>(watched);
    if (push_button != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      push_button->click();
      return true;
    }
    // The arrow keys select the next or the previous mode, round the group; Qt's own arrow
    // keys would only move the focus while no mode is selected.
    const std::array<QRadioButton*, 3> buttons = {ui_->serialRadio, ui_->suffixRadio,
                                                  ui_->replaceRadio};
    const auto at = std::find(buttons.begin(), buttons.end(), watched);
    if (at != buttons.end() && ArrowStep(key) != 0) {
      const auto index = static_cast<std::size_t>(at - buttons.begin());
      const std::size_t step = ArrowStep(key) > 0 ? 1 : buttons.size() - 1;
      QRadioButton* next = buttons[(index + step) % buttons.size()];
      next->setChecked(true);
      next->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tovrel
