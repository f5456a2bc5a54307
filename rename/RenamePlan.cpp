#include "rename/RenamePlan.h"

#include <charconv>
#include <climits>

#include "util/MyUnit.h"

namespace tovrel {

int SerialWidth(std::size_t count) {
  int width = 1;
  for (std::size_t rest = count / 10; rest > 0; rest /= 10) ++width;
  return width;
}

bool PlanNewName(TRenameMode mode, const TRenameInputs& inputs, std::string_view name, int serial,
                 int width, TCodePage cp, std::string& out) {
  const std::size_t start = out.size();
  switch (mode) {
    case rmSerialNumber: {
      // A name that starts with the prefix is one that its first match starts.
      if (StartsWithIgnoringCase(inputs.prefix, name, cp)) return false;
      char digits[16];
      const auto size = static_cast<std::size_t>(
          std::to_chars(digits, digits + sizeof digits, serial).ptr - digits);
      out.append(inputs.prefix);
      if (size < static_cast<std::size_t>(width)) {
        out.append(static_cast<std::size_t>(width) - size, '0');
      }
      out.append(digits, size).append(inputs.extension);
      break;
    }
    case rmAddSuffix: {
      if (FindIgnoringCase(inputs.suffix, name, 0, cp) > 0) return false;
      const int dot = FindLast(".", name, INT_MAX, cp);
      if (dot == 0) return false;
      const std::size_t stem = static_cast<std::size_t>(dot - 1);
      out.append(name.substr(0, stem)).append(inputs.suffix).append(name.substr(stem));
      break;
    }
    case rmReplaceText:
      if (!AppendReplaced(out, name, inputs.find_text, inputs.replace_text,
                          roReplaceAll | roIgnoreCase, cp)) {
        return false;
      }
      break;
  }
  // A file that already has its new name needs no rename.
  if (std::string_view(out).substr(start) == name) {
    out.resize(start);
    return false;
  }
  return true;
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace tovrel
