// The program entry: the start-up folder check, then the main window with the file that the
// command line names, and its message loop.

#include <windows.h>

#include <utility>

#include "app-win/Dialogs.h"
#include "app-win/GivenSample.h"
#include "app-win/MainWindow.h"
#include "platform-win/Locale.h"
#include "platform-win/Process.h"
#include "platform-win/WinFileSystem.h"
#include "rename/StartupCheck.h"
#include "util/PathSplit.h"
#include "util/ShellText.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  // The file that Explorer's "Open with" or "Send to" passes, read in UTF-16 (the ANSI
  // command line holds a '?' for each character the code page lacks), and before anything
  // can move the current directory that a relative path is taken from.
  tovrel::TGivenSample sample = tovrel::SampleFromCommandLine(GetCommandLineW());
  const tovrel::TCodePage cp = tovrel::ActiveCodePage();
  // The program's texts are written in UTF-8 and held in the ANSI code page from here on.
  const tovrel::TTexts texts([](std::string_view utf8) { return tovrel::AnsiFromUtf8(utf8); });
  tovrel::WinFileSystem file_system(cp);
  const std::string module_path = tovrel::ModulePath();
  tovrel::RunModuleFolderCheck(module_path, tovrel::kWindowsSeparators, cp, file_system, texts,
                               tovrel::ShowStartupWarning);

  tovrel::MainWindow main_window(
      instance, file_system, texts, cp,
      tovrel::ApplicationTitle(module_path, tovrel::kWindowsSeparators, cp));
  if (!main_window.Create()) return 1;
  // Posted before the window is shown, it is the first thing that the message loop does.
  main_window.GiveSample(std::move(sample));
  main_window.Show(show_command);
  return main_window.RunMessageLoop();
}
