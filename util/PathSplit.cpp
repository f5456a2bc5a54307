#include "util/PathSplit.h"

#include <string>

namespace tovrel {

TPathParts SplitPath(std::string_view path, std::string_view separators, TCodePage cp) {
  std::size_t name_start = 0;
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < path.size();) {
    const std::size_t length = CharLength(cp, path, i);
    if (length == 1 && IsOneOf(path[i], separators)) {
      name_start = i + 1;
      dot = std::string_view::npos;
    } else if (length == 1 && path[i] == '.') {
      dot = i;
    }
    i += length;
  }
  TPathParts parts;
  parts.folder = path.substr(0, name_start);
  parts.name = path.substr(name_start);
  parts.extension = dot == std::string_view::npos ? std::string_view() : path.substr(dot);
  return parts;
}

std::string WithFolderSeparator(std::string folder, TCodePage cp) {
  if (!SplitPath(folder, kFolderSeparators, cp).name.empty()) folder += kFolderSeparators[0];
  return folder;
}

}  // namespace tovrel
