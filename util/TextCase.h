#pragma once

#include <string>
#include <string_view>

#include "util/CodePage.h"

namespace tovrel {

// The case folding of the searches that ignore letter case: the upper-case mapping of the
// Windows-1251 code page, byte by byte. It is fixed and does not follow the locale, so
// that a name matches the same way on every machine.
unsigned char FoldByte(unsigned char byte);

// Turns 'A' to 'Z' into 'a' to 'z' and leaves every other byte alone. In GBK a capital
// that is the second byte of a double-byte character is part of that character and is
// left alone too; the single-byte code page changes it wherever it stands.
std::string LowerCase(std::string_view text, TCodePage cp);

// Whether LowerCase(text, cp) == lower.
bool LowerCaseEquals(std::string_view text, std::string_view lower, TCodePage cp);

// Removes the bytes 0x00 to 0x20 (spaces and control characters) from both ends.
std::string Trim(std::string_view text);

}  // namespace tovrel
