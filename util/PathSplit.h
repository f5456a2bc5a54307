#pragma once

#include <string>
#include <string_view>

#include "util/CodePage.h"
#include "util/NameRules.h"

namespace tovrel {

// The parts of a path. The folder runs up to and including the last separator; the name
// is what follows; the extension runs from the last '.' of the name to the end, dot
// included, and is empty when the name has no dot. A separator or dot byte that belongs
// to a multi-byte character is no separator or dot.
struct TPathParts {
  std::string_view folder;
  std::string_view name;
  std::string_view extension;
};

TPathParts SplitPath(std::string_view path, std::string_view separators, TCodePage cp);

// The extension of the bare file name `name`: from its last '.' to its end, or empty when it
// has none. A '.' byte is always a character of its own: no byte but the first of a GBK,
// GB18030 or UTF-8 character is below 0x30.
constexpr std::string_view ExtensionOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// Whether `byte` is one of `bytes`. Names are tested byte by byte with it: a loop over a few
// bytes, where std::string_view::find would call memchr once for every byte of the name.
constexpr bool IsOneOf(char byte, std::string_view bytes) {
  for (const char one : bytes) {
    if (one == byte) return true;
  }
  return false;
}

// `folder` as it is when its last character is one of the separators of `rules`, else with
// the first of them appended ('/' under the POSIX rules, '\' under the Windows rules): the
// folder of a batch ends in a separator of the file system it is on. A separator byte that
// ends a double-byte character (乗 is 0x81 0x5C in GBK) is no separator.
std::string WithFolderSeparator(std::string folder, const TNameRules& rules, TCodePage cp);

// Paths as the open dialog reads, shows and joins them: bytes with '/' between the parts,
// every other byte a name's ('/' is never a byte inside a GBK or UTF-8 character).

// `path` read as absolute, with its "." and ".." parts and repeated '/' resolved by their
// text alone, as a file dialog resolves what is typed into it: no '/' at its end, and "/"
// for the root, above which ".." stays. A link's ".." is not its target's parent here.
std::string CleanPath(std::string_view path);

// The clean absolute path that `typed` names when it is typed in the folder `from`: `typed`
// itself when it begins with '/', else the path from `from`.
std::string ResolvePath(std::string_view from, std::string_view typed);

// `typed` with a leading "~" (alone, or before a '/') read as the folder `home`, as a shell
// and a file dialog read it: "~" is `home`, "~/a" is `home` followed by "a". Anything else,
// "~user" and "a~" among it, stays as it is, and so does everything when `home` is empty.
std::string ExpandHome(std::string_view typed, std::string_view home);

// The folder that holds the entry `path`: up to and including its last '/'; empty when it
// has none.
std::string FolderOf(std::string_view path);

// A folder's path as a person reads it: without the '/' at its end, except for the root.
std::string WithoutTrailingSlash(std::string_view folder);

// The name of the entry of `folder` (a path ending in '/') that `path` is or leads through:
// "b" for the folder "/a/" and the path "/a/b/c". Empty when `path` does not lie below it.
std::string NameBelow(std::string_view folder, std::string_view path);

}  // namespace tovrel
