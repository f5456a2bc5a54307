/*
 * Each call blocks until its box is dismissed; only the question reports the answer.
 */
#include "app-win/Dialogs.h"

namespace tovrel {

void ShowInformation(HWND owner, const std::string& title, const std::string& text) {
  MessageBoxA(owner, text.c_str(), title.c_str(), MB_OK);
}

bool AskQuestion(HWND owner, const std::string& caption, const std::string& text) {
  // MessageBoxA returns 0 on failure, which counts as No.
  return MessageBoxA(owner, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void ShowErrorBox(HWND owner, const std::string& title, const std::string& text) {
  MessageBoxA(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void ShowStartupWarning(const std::string& text, const std::string& caption) {
  // GetActiveWindow gives null if this thread has no active window, leaving the box ownerless.
  MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace tovrel
