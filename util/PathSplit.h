#pragma once

#include <string>
#include <string_view>

#include "util/CodePage.h"

namespace tovrel {

// The separator bytes of the paths this program handles, and those of Windows paths.
inline constexpr std::string_view kPosixSeparators = "/";
inline constexpr std::string_view kWindowsSeparators = "\\:";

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

// The separators of the program's own system: the folder of a batch ends in one of them.
#ifdef _WIN32
inline constexpr std::string_view kFolderSeparators = kWindowsSeparators;
#else
inline constexpr std::string_view kFolderSeparators = kPosixSeparators;
#endif

// `folder` as it is when its last character is a separator of the system, else with the
// system's own separator ('/', or '\' on Windows) appended. A separator byte that ends a
// double-byte character (乗 is 0x81 0x5C in GBK) is no separator.
std::string WithFolderSeparator(std::string folder, TCodePage cp);

}  // namespace tovrel
