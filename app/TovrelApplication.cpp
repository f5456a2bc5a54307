#include "app/TovrelApplication.h"

#include <exception>

#include "platform/Process.h"
#include "util/ShellText.h"

namespace tovrel {

TovrelApplication::TovrelApplication(int& argc, char** argv, Dialogs& dialogs)
    : QApplication(argc, argv), dialogs_(dialogs) {
  setApplicationName(QString::fromStdString(ApplicationTitle(ModulePath())));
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
