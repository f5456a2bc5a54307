#pragma once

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

}  // namespace tovrel
