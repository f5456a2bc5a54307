// Drives the built program from inside, as a person would, for ProgramTest: loaded into
// tovrel with LD_PRELOAD, it brings the window into the state that TOVREL_DRIVE names and
// then writes "ready <state>" on standard output. It writes "shown <class> <object name>"
// for every dialog or box that opens, so that the test sees what opened after the signal.
//
//   warning    the start-up warning open: the driver removes the program's file and its
//              folder before the program looks for them
//   idle       the window, nothing open
//   given      the window as the program's command line left it: once the program has done
//              what it set out to do when its event loop began, the driver writes
//              "fields <sample>\t<folder>\t<extension>" (the fields' texts) and
//              "cwd <the current directory's bytes in hex>"
//   dialog     the browse step's file dialog open
//   message    the message that no mode was chosen open
//   question   the question before a batch open (the sample is TOVREL_DRIVE_FILE, the mode
//              adds the suffix "_x")
//   details    the same, with its details shown
//   summary    the summary after the batch open
//   renaming   a batch under way: the driver raises TOVREL_DRIVE_SIGNAL in the middle of
//              the batch's first rename, just before the kernel is asked for it
//   undoing    an undo under way (the summary's undo pressed): likewise in its first rename

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

void Say(const QByteArray& line) {
  const QByteArray text = line + '\n';
  for (qsizetype at = 0; at < text.size();) {
    const ssize_t written =
        ::write(1, text.constData() + at, static_cast<size_t>(text.size() - at));
    if (written <= 0) return;
    at += written;
  }
}

// Clicks `button` from the event loop, not from inside the poll: a box that the click opens
// runs an event loop of its own, where the poll must go on.
void ClickLater(QAbstractButton* button) {
  QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

QWidget* MainWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String("MainWindow") && window->isVisible()) return window;
  }
  return nullptr;
}

template <typename T>
T* Child(const QWidget& parent, const char* name) {
  return parent.findChild<T*>(QString::fromLatin1(name));
}

class Driver : public QObject {
 public:
  Driver(QByteArray state, QString file, int signal)
      : state_(std::move(state)), file_(std::move(file)), signal_(signal) {
    qApp->installEventFilter(this);
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &Driver::Poll);
    timer_.start();
  }

  // Called by every rename of the program, before the kernel is asked for it.
  void BeforeRename() {
    const bool under_way = (step_ == kBatch && state_ == "renaming") || step_ == kUndo;
    if (!under_way) return;
    Ready();
    raise(signal_);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* dialog = qobject_cast<QDialog*>(watched);
      if (dialog != nullptr && dialog->isWindow()) {
        Say("shown " + QByteArray(dialog->metaObject()->className()) + ' ' +
            dialog->objectName().toUtf8());
      }
    }
    return false;
  }

 private:
  enum Step { kWindow, kFileDialog, kChosen, kQuestion, kDetails, kBatch, kUndo, kDone };

  void Ready() {
    Say("ready " + state_);
    step_ = kDone;
    timer_.stop();
  }

  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (state_ == "warning") {
      if (box != nullptr && box->icon() == QMessageBox::Warning) Ready();
      return;
    }
    QWidget* window = MainWindow();
    if (window == nullptr) return;
    switch (step_) {
      case kWindow:
        if (state_ == "given") return ReportLater(*window);
        if (modal != nullptr) return;
        if (state_ == "idle") return Ready();
        step_ = state_ == "message" ? kQuestion : kFileDialog;
        return ClickLater(
            Child<QPushButton>(*window, state_ == "message" ? "renameButton" : "browseButton"));
      case kFileDialog:
        if (qobject_cast<QDialog*>(modal) == nullptr || box != nullptr) return;
        if (state_ == "dialog") return Ready();
        return Choose(*static_cast<QDialog*>(modal));
      case kChosen:
        if (modal != nullptr) return;
        Child<QRadioButton>(*window, "suffixRadio")->setChecked(true);
        Child<QLineEdit>(*window, "suffixField")->setText(QStringLiteral("_x"));
        step_ = kQuestion;
        return ClickLater(Child<QPushButton>(*window, "renameButton"));
      case kQuestion:
        if (box == nullptr) return;
        if (state_ == "message") return Ready();
        if (box->button(QMessageBox::Yes) == nullptr) return;
        if (state_ == "question") return Ready();
        if (state_ == "details") {
          step_ = kDetails;
          return ClickLater(DetailsButton(*box));
        }
        step_ = kBatch;
        return ClickLater(box->button(QMessageBox::Yes));
      case kDetails:
        if (box != nullptr) {
          const auto* table = box->findChild<QTableView*>(QStringLiteral("detailsTable"));
          if (table != nullptr && table->isVisible()) Ready();
        }
        return;
      case kBatch:
        if (box == nullptr || Child<QPushButton>(*box, "undoButton") == nullptr) return;
        if (state_ == "summary") return Ready();
        step_ = kUndo;
        return ClickLater(Child<QPushButton>(*box, "undoButton"));
      case kUndo:
      case kDone:
        return;
    }
  }

  // Reports the fields after what the program queued before its event loop began, which is
  // queued ahead of this: a box it opens then runs an event loop of its own, where this
  // report comes in turn.
  void ReportLater(const QWidget& window) {
    step_ = kDone;
    timer_.stop();
    QMetaObject::invokeMethod(
        this,
        [this, &window] {
          const auto text = [&](const char* name) {
            return Child<QLineEdit>(window, name)->text();
          };
          Say("fields " +
              QStringList{text("sampleField"), text("folderField"), text("extensionField")}
                  .join(QLatin1Char('\t'))
                  .toUtf8());
          const std::unique_ptr<char, decltype(&std::free)> current(getcwd(nullptr, 0), &std::free);
          Say("cwd " + QByteArray(current ? current.get() : "").toHex());
          Ready();
        },
        Qt::QueuedConnection);
  }

  // Types the sample's folder, then its name, into the dialog's file-name box, each with
  // Enter, as a person chooses a file.
  void Choose(QDialog& dialog) {
    QLineEdit* name = Child<QLineEdit>(dialog, "fileNameEdit");
    if (name == nullptr) return;
    const qsizetype slash = file_.lastIndexOf(QLatin1Char('/'));
    step_ = kChosen;
    for (const QString& typed : {file_.left(slash + 1), file_.mid(slash + 1)}) {
      name->setFocus();
      name->selectAll();
      QTest::keyClicks(name, typed);
      QTest::keyClick(name, Qt::Key_Return);
    }
  }

  static QAbstractButton* DetailsButton(const QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) {
      if (box.buttonRole(button) == QMessageBox::ActionRole) return button;
    }
    return nullptr;
  }

  QByteArray state_;
  QString file_;
  int signal_;
  Step step_ = kWindow;
  QTimer timer_;
};

Driver* g_driver = nullptr;

// Removes the running program's file and the folder that holds it.
void RemoveProgram() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return;
  path[length] = '\0';
  unlink(path);
  *std::strrchr(path, '/') = '\0';
  rmdir(path);
}

void StartDriver() {
  const QByteArray state = qgetenv("TOVREL_DRIVE");
  if (state.isEmpty()) return;
  if (state == "warning") RemoveProgram();
  g_driver = new Driver(state, qEnvironmentVariable("TOVREL_DRIVE_FILE"),
                        qEnvironmentVariableIntValue("TOVREL_DRIVE_SIGNAL"));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)

// The program renames through the C library's renameat2, which this library takes the
// place of.
extern "C" int renameat2(int old_dir_fd, const char* old_path, int new_dir_fd, const char* new_path,
                         unsigned int flags) noexcept {
  if (g_driver != nullptr) g_driver->BeforeRename();
  return static_cast<int>(
      syscall(SYS_renameat2, old_dir_fd, old_path, new_dir_fd, new_path, flags));
}
