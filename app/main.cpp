// The program entry: the start-up folder check, then the main window and its event loop.

#include <QDesktopServices>
#include <QTimer>
#include <QUrl>
#include <clocale>
#include <optional>
#include <string>

#include "app/Dialogs.h"
#include "app/GivenSample.h"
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
  // The file that a file manager's "Open With" passes, read before anything can move the
  // current directory that a relative path is taken from.
  const std::optional<std::string> sample = tovrel::SampleFromCommandLine(argc, argv);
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
  // Chosen as if browsed, once the event loop runs: a question about files that a killed
  // batch left in its folder opens over the window.
  if (sample) QTimer::singleShot(0, &main_window, [&] { main_window.OpenSample(*sample); });
  // A signal that ends the program ends it from inside the event loop, with 128 and the
  // signal's number, as a shell reports it (TovrelApplication).
  return application.exec();
}
