#include "app-win/Dialogs.h"

#include "util/PathSplit.h"
#include "util/TextCase.h"

namespace tovrel {

void ShowInformation(HWND owner, const std::string& title, const std::string& text) {
  MessageBoxA(owner, text.c_str(), title.c_str(), MB_OK);
}

bool AskQuestion(HWND owner, const std::string& caption, const std::string& text) {
  return MessageBoxA(owner, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void ShowErrorBox(HWND owner, const std::string& title, const std::string& text) {
  MessageBoxA(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void ShowStartupWarning(const std::string& text, const std::string& caption) {
  MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
}

std::string ApplicationTitleOf(std::string_view module_path, TCodePage cp) {
  std::string_view name = SplitPath(module_path, kWindowsSeparators, cp).name;
  name = name.substr(0, name.find('.'));
  if (name.empty()) return std::string();
  // The first character stays as it is, whole, however many bytes it has.
  const std::size_t first = CharLength(cp, name, 0);
  return std::string(name.substr(0, first)) + LowerCase(name.substr(first), cp);
}

}  // namespace tovrel
