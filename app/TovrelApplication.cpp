#include "app/TovrelApplication.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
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
      // A running request sees the signal itself (FormRequestWindow::StopRequested); ending
      // the event loops now would also end its summary box before anyone could read it.
      if (running_requests_ == 0) EndOnStopSignal();
    });
  }
}

void TovrelApplication::EndOnStopSignal() {
  if (StopSignals::Received() != 0) end_program_(128 + StopSignals::Received());
}

TovrelApplication::RequestScope::RequestScope() {
  if (auto* application = dynamic_cast<TovrelApplication*>(QCoreApplication::instance())) {
    ++application->running_requests_;
  }
}

TovrelApplication::RequestScope::~RequestScope() {
  if (auto* application = dynamic_cast<TovrelApplication*>(QCoreApplication::instance())) {
    if (--application->running_requests_ == 0) application->EndOnStopSignal();
  }
}

bool TovrelApplication::TranslatePlatformTexts(const QLocale& locale) {
  if (translator_ != nullptr) {
    removeTranslator(translator_);
    delete translator_;
    translator_ = nullptr;
  }
  auto* translator = new QTranslator(this);
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  installTranslator(translator);
  translator_ = translator;
  return true;
}

bool TovrelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    dialogs_.ShowError(applicationName(), QString::fromStdString(ErrorBoxText(error.what())));
  } catch (...) {
    dialogs_.ShowError(applicationName(), QString::fromStdString(ErrorBoxText("Unknown error")));
  }
  return false;
}

}  // namespace tovrel
