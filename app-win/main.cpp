// The program entry: the start-up folder check, then the main window and its message loop.

#include <windows.h>

#include "app-win/Dialogs.h"
#include "app-win/MainWindow.h"
#include "platform-win/Locale.h"
#include "platform-win/Process.h"
#include "platform-win/WinFileSystem.h"
#include "rename/StartupCheck.h"
#include "util/PathSplit.h"
#include "util/ShellText.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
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
  main_window.Show(show_command);
  return main_window.RunMessageLoop();
}
