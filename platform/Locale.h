#pragma once

#include <string>
#include <string_view>

#include "util/CodePage.h"

namespace tovrel {

// The code page of the character set of the current locale (LC_CTYPE). The program calls
// setlocale(LC_ALL, "") once at start-up, before asking.
TCodePage ActiveCodePage();

// `utf8` in the code page `cp`. Characters the code page cannot hold become '?'.
std::string FromUtf8(std::string_view utf8, TCodePage cp);

// `text` of the code page `cp` in UTF-8, for the eye. Bytes that do not decode are shown
// as \xHH (backslash, x, two capital hex digits).
std::string ToUtf8(std::string_view text, TCodePage cp);

}  // namespace tovrel
