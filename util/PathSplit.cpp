/*
 * Takes paths apart and joins them by their text alone, without asking the file system. SplitPath
 * steps through whole characters of a code page, and WithFolderSeparator relies on it to judge how
 * a folder ends. The functions after these two look for plain '/' bytes, and ResolvePath leaves
 * all tidying to CleanPath.
 */
#include "util/PathSplit.h"

#include <string>
#include <vector>

namespace tovrel {

TPathParts SplitPath(std::string_view path, std::string_view separators, TCodePage cp) {
  std::size_t name_start = 0;
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < path.size();) {
    const std::size_t length = CharLength(cp, path, i);
    if (length == 1 && IsOneOf(path[i], separators)) {
      name_start = i + 1;
      // A dot seen so far belongs to a folder: "/a.b/c" has no extension.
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

std::string WithFolderSeparator(std::string folder, const TNameRules& rules, TCodePage cp) {
  // An empty folder has an empty name too, so it stays empty instead of turning into the root.
  if (!SplitPath(folder, rules.separators, cp).name.empty()) folder += rules.separators.front();
  return folder;
}

std::string CleanPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    // "/a/./b/../c" collects a and b, drops b at "..", then adds c, which gives "/a/c".
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string clean;
  for (const std::string_view part : parts) {
    clean += '/';
    clean += part;
  }
  return clean.empty() ? std::string("/") : clean;
}

std::string ResolvePath(std::string_view from, std::string_view typed) {
  if (!typed.empty() && typed.front() == '/') return CleanPath(typed);
  // The '/' between them is one too many when `from` ends in one; cleaning drops it.
  std::string joined(from);
  joined += '/';
  joined += typed;
  return CleanPath(joined);
}

std::string ExpandHome(std::string_view typed, std::string_view home) {
  const bool leads_home = !typed.empty() && typed.front() == '~' &&
                          (typed.size() == 1 || typed[1] == '/') && !home.empty();
  // Past this line `home` is not empty, which back() needs. With the home "/home/u", "~/a" becomes
  // "/home/u/a" and "~" becomes "/home/u/".
  if (!leads_home) return std::string(typed);
  std::string expanded(home);
  if (expanded.back() != '/') expanded += '/';
  // "~/" and "~" both name the home itself; the rest follows its '/'.
  expanded += typed.substr(typed.size() == 1 ? 1 : 2);
  return expanded;
}

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? std::string_view()
                                                     : path.substr(0, slash + 1));
}

std::string WithoutTrailingSlash(std::string_view folder) {
  if (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  return std::string(folder);
}

std::string NameBelow(std::string_view folder, std::string_view path) {
  // `folder` must end in '/': given "/a", the path "/ab/c" would pass as lying below it and yield
  // "b". A path equal to the folder yields an empty name.
  const bool below = path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
  if (!below) return std::string();
  const std::string_view rest = path.substr(folder.size());
  return std::string(rest.substr(0, rest.find('/')));
}

}  // namespace tovrel
