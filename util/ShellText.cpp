/*
 * Makes the texts of the program's boxes: "/bin/MYTOOL.x.exe" gives the title "Mytool".
 */
#include "util/ShellText.h"

#include "util/PathSplit.h"
#include "util/TextCase.h"

namespace tovrel {

std::string ApplicationTitle(std::string_view program_path, std::string_view separators,
                             TCodePage cp) {
  std::string_view name = SplitPath(program_path, separators, cp).name;
  name = name.substr(0, name.find('.'));
  if (name.empty()) return std::string();
  const std::size_t first = CharLength(cp, name, 0);
  return std::string(name.substr(0, first)) + LowerCase(name.substr(first), cp);
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // The cast makes bytes from 0x80 up sort after '.', so a message ending in "é" gets its stop;
  // one ending in '!' does not.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace tovrel
