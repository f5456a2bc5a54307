#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform-win/Win32Calls.h"
#include "util/CodePage.h"

namespace tovrel {

// The rules of the system's ANSI code page (GetACP), in which every file name and text of a
// request is held: code page 936 is GBK, 65001 UTF-8, and every other is read byte by byte.
TCodePage ActiveCodePage(Win32Calls& calls = Win32Calls::Real());

// The program's own texts, written in UTF-8, in the ANSI code page. Characters it cannot
// hold become its default character ('?').
std::string AnsiFromUtf8(std::string_view utf8, Win32Calls& calls = Win32Calls::Real());

// Bytes of the ANSI code page as UTF-16, for the eye. Bytes that do not decode are shown as
// \xHH (backslash, x, two capital hex digits), as the Linux program shows them.
std::wstring WideFromAnsi(std::string_view ansi, Win32Calls& calls = Win32Calls::Real());

// Text typed into a control, in the ANSI code page; nothing when it holds a character that
// the code page cannot hold (an emoji under code page 936, a lone half of a surrogate pair
// under UTF-8). Such a character would otherwise become the default character ('?') or a
// look-alike, such as '\' for a full-width backslash, and reach the file names so.
std::optional<std::string> AnsiFromWide(std::wstring_view wide,
                                        Win32Calls& calls = Win32Calls::Real());

}  // namespace tovrel
