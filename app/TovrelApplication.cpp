#include "app/TovrelApplication.h"

#include <QLocale>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/Process.h"
#include "platform/StopSignals.h"
#include "util/ShellText.h"

namespace tovrel {

TProgramName::TProgramName(char* program) : qt_argv{program, nullptr} {
  static char unnamed[] = "tovrel";
  if (qt_argv[0] == nullptr) qt_argv[0] = unnamed;
}

TovrelApplication::TovrelApplication(int argc, char** argv, Dialogs& dialogs)
    : TProgramName(argc > 0 ? argv[0] : nullptr),
      QApplication(TProgramName::qt_argc, TProgramName::qt_argv),
      dialogs_(dialogs) {
  setApplicationName(QString::fromStdString(ApplicationTitle(ModulePath())));
  TranslatePlatformTexts(QLocale::system());
  const int stop_fd = StopSignals::Install();
  if (stop_fd >= 0) {
    auto* notifier = new QSocketNotifier(stop_fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, stop_fd] {
      StopSignals::Drain(stop_fd);
      // A file being renamed is finished first: the request sees the signal itself
      // (MainRequestWindow::StopRequested), stops between two files and ends the program
      // once it has said its report (RequestScope).
      if (!renaming_) EndOnStopSignal();
    });
  }
}

void TovrelApplication::EndProcess(int code) {
  // Nothing the program holds needs saving; what it wrote is in the kernel's hands.
  std::fflush(nullptr);
  std::_Exit(code);
}

TovrelApplication* TovrelApplication::Instance() {
  return dynamic_cast<TovrelApplication*>(QCoreApplication::instance());
}

void TovrelApplication::EndOnStopSignal() {
  const int signal = StopSignals::Received();
  if (signal == 0) return;
  if (report_ != nullptr) report_->Say();
  end_program_(128 + signal);
}

void TovrelApplication::SetRenaming(bool renaming) {
  if (TovrelApplication* application = Instance()) application->renaming_ = renaming;
}

TovrelApplication::RequestScope::RequestScope() = default;

TovrelApplication::RequestScope::~RequestScope() {
  if (TovrelApplication* application = Instance()) application->EndOnStopSignal();
}

TovrelApplication::ReportScope::ReportScope(std::string line) : line_(std::move(line)) {
  if (line_.empty()) {
    said_ = true;
    return;
  }
  line_ += '\n';
  if (TovrelApplication* application = Instance()) application->report_ = this;
}

TovrelApplication::ReportScope::~ReportScope() {
  TovrelApplication* application = Instance();
  if (application != nullptr && application->report_ == this) application->report_ = nullptr;
}

void TovrelApplication::ReportScope::Say() {
  if (said_) return;
  said_ = true;
  std::fwrite(line_.data(), 1, line_.size(), stderr);
  std::fflush(stderr);
}

bool TovrelApplication::TranslatePlatformTexts(const QLocale& locale) {
  return translation_.Load(locale);
}

bool TovrelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowCaughtError(dialogs_, applicationName());
  }
  return false;
}

}  // namespace tovrel
