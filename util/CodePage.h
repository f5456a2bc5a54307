#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovrel {

// The character encoding that text bytes are read in. The single-byte code page treats
// every byte as a character of its own; GBK and UTF-8 have characters of several bytes,
// and the text operations never match or cut inside one of them.
enum class TCodePage { cpSingleByte, cpGbk, cpUtf8 };

// The length of a character of GBK or UTF-8 that starts with a byte of 0x80 or more.
std::size_t LongCharLength(TCodePage cp, std::string_view text, std::size_t pos);

// Length in bytes of the character that starts at byte `pos` of `text` (pos < size).
// A byte that does not start a valid character of the code page counts as a character
// of one byte, so that every text, valid or not, splits into characters. Inline: the text
// operations ask it for every character of a name, and most characters are ASCII, one
// byte in every code page.
inline std::size_t CharLength(TCodePage cp, std::string_view text, std::size_t pos) {
  if (static_cast<unsigned char>(text[pos]) < 0x80 || cp == TCodePage::cpSingleByte) return 1;
  return LongCharLength(cp, text, pos);
}

// True when the one-byte character `byte` may be case-folded and lower-cased. In the
// single-byte code page that is every byte; in GBK and UTF-8 only ASCII is: a stray
// byte of 0x80 and above is no character whose letter case could be changed.
inline bool IsFoldableUnit(TCodePage cp, unsigned char byte) {
  return cp == TCodePage::cpSingleByte || byte < 0x80;
}

// The code page of a locale's character set as `nl_langinfo(CODESET)` names it: GBK for
// the GB family of Simplified Chinese sets, UTF-8 for everything else (the C locale's
// ASCII cannot hold the program's texts, and Linux file names are UTF-8 by convention).
TCodePage CodePageFromCharset(std::string_view charset);

// A byte that decodes to no character, shown as it would be written in C: \xC4 (two capital
// hex digits), in both programs.
std::string HexEscape(unsigned char byte);

}  // namespace tovrel
