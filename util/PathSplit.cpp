#include "util/PathSplit.h"

namespace tovrel {

namespace {

// Where plain byte searches give the same parts as a walk by characters: every separator
// and the dot are characters of their own in the code page.
bool ByteSearchIsExact(std::string_view separators, TCodePage cp) {
  if (!ByteIsAlwaysACharacter(cp, '.')) return false;
  for (const char separator : separators) {
    if (!ByteIsAlwaysACharacter(cp, static_cast<unsigned char>(separator))) return false;
  }
  return true;
}

}  // namespace

TPathParts SplitPath(std::string_view path, std::string_view separators, TCodePage cp) {
  std::size_t name_start = 0;
  std::size_t dot = std::string_view::npos;
  if (ByteSearchIsExact(separators, cp)) {
    // The common case, and the one the folder listing meets once per entry.
    // find_last_of asks memchr about every byte; one separator needs one backward scan.
    const std::size_t last_separator =
        separators.size() == 1 ? path.rfind(separators.front()) : path.find_last_of(separators);
    name_start = last_separator == std::string_view::npos ? 0 : last_separator + 1;
    const std::size_t last_dot = path.rfind('.');
    if (last_dot != std::string_view::npos && last_dot >= name_start) dot = last_dot;
  } else {
    for (std::size_t i = 0; i < path.size();) {
      const std::size_t length = CharLength(cp, path, i);
      if (length == 1 && separators.find(path[i]) != std::string_view::npos) {
        name_start = i + 1;
        dot = std::string_view::npos;
      } else if (length == 1 && path[i] == '.') {
        dot = i;
      }
      i += length;
    }
  }
  TPathParts parts;
  parts.folder = path.substr(0, name_start);
  parts.name = path.substr(name_start);
  parts.extension = dot == std::string_view::npos ? std::string_view() : path.substr(dot);
  return parts;
}

}  // namespace tovrel
