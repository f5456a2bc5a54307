// The program entry: the start-up folder check, then the main window and its event loop.

#include <QDesktopServices>
#include <QUrl>
#include <clocale>

#include "app/Dialogs.h"
#include "app/StartupCheck.h"
#include "app/TovrelApplication.h"
#include "app/Unit1.h"
#include "platform/PosixFileSystem.h"
#include "platform/Process.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  tovrel::MessageBoxDialogs dialogs;
  tovrel::TovrelApplication application(argc, argv, dialogs);
  tovrel::PosixFileSystem file_system;
  tovrel::RunModuleFolderCheck(tovrel::ModulePath(), file_system, dialogs);

  // A failure to start the browser is not reported.
  tovrel::TForm1 form(dialogs, [](const QUrl& url) { QDesktopServices::openUrl(url); });
  form.show();
  // 0, or 128 and the number of a signal that ended the program (as a shell reports it).
  return application.exec();
}
