#include "app/Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "app/FormRequestWindow.h"
#include "app/TextBridge.h"
#include "platform/Locale.h"
#include "platform/Process.h"
#include "rename/RenameRequest.h"
#include "ui_TForm1.h"
#include "util/PathSplit.h"
#include "util/TextCase.h"

// The icon lives in a static library, whose resource the linker would otherwise drop.
static void InitResources() {
  Q_INIT_RESOURCE(tovrel);
}

namespace tovrel {
namespace {

// The window's outer size as designed: the frame and title bar are part of it.
constexpr QSize kDesignedSize(270, 394);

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

// A radio button is a tab stop only while it is selected, as in a Windows dialog.
void FollowSelectionWithTabStop(QRadioButton* button) {
  const auto update = [button](bool checked) {
    button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
  };
  update(button->isChecked());
  QObject::connect(button, &QRadioButton::toggled, button, update);
}

// Clears `flag` when the scope ends, an exception included.
class BusyScope {
 public:
  explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyScope() { flag_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TForm1::TForm1(Dialogs& dialogs, UrlOpener open_url, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      OpenDialog1_(nullptr),
      dialogs_(dialogs),
      open_url_(std::move(open_url)),
      cp_(ActiveCodePage()),
      texts_([this](std::string_view utf8) { return FromUtf8(utf8, cp_); }) {
  InitResources();
  InstallFontSubstitutes();
  ui_->setupUi(this);
  SetUpControls();
}

TForm1::~TForm1() = default;

void TForm1::SetUpControls() {
  Ui::TForm1& ui = *ui_;
  setWindowIcon(QIcon(QStringLiteral(":/tovrel.ico")));
  move(708, 314);
  // Song-style bitmaps are crisp at 12 pixels without antialiasing.
  QFont window_font = font();
  window_font.setStyleStrategy(QFont::NoAntialias);
  setFont(window_font);

  // The folder and extension fields look like the window, not like fields to type into.
  for (QLineEdit* field : {ui.Edit1, ui.Edit2}) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
  }
  for (QRadioButton* button : {ui.RadioButton1, ui.RadioButton2, ui.RadioButton3}) {
    FollowSelectionWithTabStop(button);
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
  FitToContent(kDesignedSize);
  ui.scrollArea->viewport()->setBackgroundRole(QPalette::Window);
  ui.content->setBackgroundRole(QPalette::Window);

  ui.Label9->installEventFilter(this);
  connect(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

  ui.edtFile->setFocus();
}

void TForm1::Button1Click() {
  if (busy_) return;  // a click during a run would start a second batch inside the first
  BusyScope busy(busy_);
  FormRequestWindow window(*this, dialogs_, QCoreApplication::applicationName());
  RunRenameRequest(window, file_system_, texts_, cp_);
}

void TForm1::Button2Click() {
  // Browsing during a run would change the fields under a running batch.
  if (busy_) return;
  BusyScope busy(busy_);
  // A dialog of its own for every browse step: a dialog kept between steps keeps watching
  // the folder it showed, and a batch of 100,000 renames there would flood its model.
  QFileDialog dialog(this);
  dialog.setObjectName(QStringLiteral("OpenDialog1"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // One filter, shown as "*.*", that lists every file, names without a dot too.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilter(QStringLiteral("*.* (*)"));
  // The dialog opens with the last chosen file.
  if (!last_choice_.isEmpty()) dialog.selectFile(last_choice_);
  OpenDialog1_ = &dialog;
  const bool accepted = dialog.exec() == QDialog::Accepted;
  OpenDialog1_ = nullptr;
  const QStringList chosen = dialog.selectedFiles();
  if (!accepted || chosen.isEmpty()) return;
  last_choice_ = chosen.front();
  ChooseSample(QFile::encodeName(last_choice_).toStdString());
}

void TForm1::ChooseSample(const std::string& path) {
  const TPathParts parts = SplitPath(path, kPosixSeparators, cp_);
  // Linux file names are case-sensitive, so the folder keeps its letter case.
  folder_bytes_ = std::string(parts.folder);
  extension_bytes_ = LowerCase(parts.extension, cp_);
  ui_->edtFile->setText(Display(path, cp_));
  ui_->Edit1->setText(Display(folder_bytes_, cp_));
  ui_->Edit2->setText(Display(extension_bytes_, cp_));
  ChangeDirectory(folder_bytes_);
}

void TForm1::Label9Click() {
  if (open_url_) open_url_(QUrl(QStringLiteral(TOVREL_HOMEPAGE)));
}

void TForm1::FitToContent(QSize outer) {
  const QSize frame = frameGeometry().size() - size();
  resize((outer - frame).expandedTo(ui_->content->size()));
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The frame is known only once the window manager has framed the window; the designed
  // size is the outer one, frame included.
  if (!framed_) {
    framed_ = true;
    QTimer::singleShot(0, this, [this] { FitToContent(kDesignedSize); });
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  closed_ = true;
  QWidget::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->Label9 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Label9Click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tovrel
