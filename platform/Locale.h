#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "util/CodePage.h"

namespace tovrel {

// The code page of the character set of the current locale (LC_CTYPE). The program calls
// setlocale(LC_ALL, "") once at start-up, before asking.
TCodePage ActiveCodePage();

// `utf8` in the code page `cp`. Each character the code page cannot hold becomes one '?'.
std::string FromUtf8(std::string_view utf8, TCodePage cp);

// `utf8` in the code page `cp`, or nothing when it holds a character that the code page
// cannot: what the user typed, which must not reach a file name changed.
std::optional<std::string> FromUtf8Exactly(std::string_view utf8, TCodePage cp);

// `text` of the code page `cp` in UTF-8, for the eye. Bytes that do not decode are shown
// as \xHH (backslash, x, two capital hex digits).
std::string ToUtf8(std::string_view text, TCodePage cp);

// `text` as ToUtf8 shows it, with each backslash of the text doubled: a name that holds the
// four characters \xC4 shows as \\xC4, the byte 0xC4 as \xC4, so that no two byte strings
// look alike.
std::string ToUtf8Escaped(std::string_view text, TCodePage cp);

// The bytes of the code page `cp` that `escaped` (UTF-8, as ToUtf8Escaped writes it) stands
// for: \\ is a backslash, \xHH the byte HH (either letter case), every other character is
// converted as FromUtf8 converts it. Empty when a backslash begins neither.
std::optional<std::string> FromUtf8Escaped(std::string_view escaped, TCodePage cp);

}  // namespace tovrel
