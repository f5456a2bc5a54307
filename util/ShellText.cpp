#include "util/ShellText.h"

#include "util/PathSplit.h"
#include "util/TextCase.h"

namespace tovrel {

std::string ApplicationTitle(std::string_view program_path) {
  std::string_view name = SplitPath(program_path, kPosixSeparators, TCodePage::cpUtf8).name;
  name = name.substr(0, name.find('.'));
  if (name.empty()) return std::string();
  std::string title(name.substr(0, 1));
  title += LowerCase(name.substr(1), TCodePage::cpUtf8);
  return title;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace tovrel
