#include "rename/RenamePlan.h"

#include <climits>

#include "util/MyUnit.h"

namespace tovrel {

int SerialWidth(std::size_t count) {
  int width = 1;
  for (std::size_t rest = count / 10; rest > 0; rest /= 10) ++width;
  return width;
}

namespace {

std::optional<std::string> PlanByMode(TRenameMode mode, const TRenameInputs& inputs,
                                      std::string_view name, int serial, int width, TCodePage cp) {
  switch (mode) {
    case rmSerialNumber: {
      if (StartsWithIgnoringCase(inputs.prefix, name, cp)) return std::nullopt;
      std::string number = std::to_string(serial);
      if (number.size() < static_cast<std::size_t>(width)) {
        number.insert(0, static_cast<std::size_t>(width) - number.size(), '0');
      }
      return inputs.prefix + number + inputs.extension;
    }
    case rmAddSuffix: {
      if (FindIgnoringCase(inputs.suffix, name, 0, cp) > 0) return std::nullopt;
      const int dot = FindLast(".", name, INT_MAX, cp);
      if (dot == 0) return std::nullopt;
      const std::size_t stem = static_cast<std::size_t>(dot - 1);
      return std::string(name.substr(0, stem)) + inputs.suffix + std::string(name.substr(stem));
    }
    case rmReplaceText:
      return ReplaceWithOptions(name, inputs.find_text, inputs.replace_text,
                                roReplaceAll | roIgnoreCase, cp);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PlanNewName(TRenameMode mode, const TRenameInputs& inputs,
                                       std::string_view name, int serial, int width, TCodePage cp) {
  std::optional<std::string> planned = PlanByMode(mode, inputs, name, serial, width, cp);
  // A file that already has its new name needs no rename.
  if (planned && *planned == name) return std::nullopt;
  return planned;
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace tovrel
