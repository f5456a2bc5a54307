// The program entry: the start-up folder check, then the main window and its event loop.

#include <QDesktopServices>
#include <QUrl>
#include <clocale>

#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "app/TextBridge.h"
#include "app/TovrelApplication.h"
#include "platform/Locale.h"
#include "platform/PosixFileSystem.h"
#include "platform/Process.h"
#include "rename/StartupCheck.h"
#include "util/PathSplit.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  tovrel::MessageBoxDialogs dialogs;
  tovrel::TovrelApplication application(argc, argv, dialogs);
  tovrel::PosixFileSystem file_system;
  const tovrel::TCodePage cp = tovrel::ActiveCodePage();
  const tovrel::TTexts texts([cp](std::string_view utf8) { return tovrel::FromUtf8(utf8, cp); });
  tovrel::RunModuleFolderCheck(tovrel::ModulePath(), tovrel::kPosixSeparators, cp, file_system,
                               texts, [&](const std::string& text, const std::string& caption) {
                                 dialogs.Warn(tovrel::Display(caption, cp),
                                              tovrel::Display(text, cp));
                               });

  // A failure to start the browser is not reported.
  tovrel::MainWindow main_window(
      dialogs, file_system, [](const QUrl& url) { QDesktopServices::openUrl(url); }, cp);
  main_window.show();
  // A signal that ends the program ends it from inside the event loop, with 128 and the
  // signal's number, as a shell reports it (TovrelApplication).
  return application.exec();
}
