#pragma once

#include <cstddef>
#include <string_view>

namespace tovrel {

// The character encoding that text bytes are read in. The single-byte code page treats
// every byte as a character of its own; GBK and UTF-8 have characters of several bytes,
// and the text operations never match or cut inside one of them.
enum class TCodePage { cpSingleByte, cpGbk, cpUtf8 };

// The length of a character that starts with a byte of 0x80 or more.
std::size_t LongCharLength(TCodePage cp, std::string_view text, std::size_t pos);

// Length in bytes of the character that starts at byte `pos` of `text` (pos < size).
// A byte that does not start a valid character of the code page counts as a character
// of one byte, so that every text, valid or not, splits into characters. ASCII is one
// byte in every code page; that case is decided here, inline, for the searches' sake.
inline std::size_t CharLength(TCodePage cp, std::string_view text, std::size_t pos) {
  if (cp == TCodePage::cpSingleByte || static_cast<unsigned char>(text[pos]) < 0x80) return 1;
  return LongCharLength(cp, text, pos);
}

// True when the one-byte character `byte` may be case-folded and lower-cased. In the
// single-byte code page that is every byte; in GBK and UTF-8 only ASCII is: a stray
// byte of 0x80 and above is no character whose letter case could be changed.
inline bool IsFoldableUnit(TCodePage cp, unsigned char byte) {
  return cp == TCodePage::cpSingleByte || byte < 0x80;
}

// True when the byte `byte`, wherever it stands in a text, is a character of its own and
// never part of a longer one, so that a plain byte search finds only whole characters:
// every byte in the single-byte code page, ASCII in UTF-8, and in GBK the bytes below
// 0x30 and from 0x3A to 0x3F (GBK's second bytes start at 0x40, GB18030's four-byte
// characters use the digits 0x30 to 0x39).
// Inline: every search asks it once.
inline bool ByteIsAlwaysACharacter(TCodePage cp, unsigned char byte) {
  switch (cp) {
    case TCodePage::cpGbk:
      return byte < 0x30 || (byte >= 0x3A && byte <= 0x3F);
    case TCodePage::cpUtf8:
      return byte < 0x80;
    case TCodePage::cpSingleByte:
      break;
  }
  return true;
}

// The code page of a locale's character set as `nl_langinfo(CODESET)` names it: GBK for
// the GB family of Simplified Chinese sets, UTF-8 for everything else (the C locale's
// ASCII cannot hold the program's texts, and Linux file names are UTF-8 by convention).
TCodePage CodePageFromCharset(std::string_view charset);

}  // namespace tovrel
