#include "util/CodePage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace tovrel {
namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

std::size_t GbkCharLength(std::string_view text, std::size_t pos) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const std::size_t left = text.size() - pos;
  if (!InRange(at(pos), 0x81, 0xFE) || left < 2) return 1;
  const unsigned char second = at(pos + 1);
  if (InRange(second, 0x40, 0xFE) && second != 0x7F) return 2;
  // GB18030 adds characters of four bytes: lead, digit, lead, digit.
  if (InRange(second, 0x30, 0x39) && left >= 4 && InRange(at(pos + 2), 0x81, 0xFE) &&
      InRange(at(pos + 3), 0x30, 0x39)) {
    return 4;
  }
  return 1;
}

// The well-formed UTF-8 sequences by their first byte: the length, and the range of the
// second byte, which keeps out overlong forms, surrogates and code points above U+10FFFF.
// Every later byte is a continuation byte, 0x80 to 0xBF.
struct TUtf8Lead {
  unsigned char low;
  unsigned char high;
  std::size_t length;
  unsigned char second_low;
  unsigned char second_high;
};

constexpr TUtf8Lead kUtf8Leads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF},  // U+0080 to U+07FF
    {0xE0, 0xE0, 3, 0xA0, 0xBF},  // U+0800 to U+0FFF
    {0xE1, 0xEC, 3, 0x80, 0xBF},  // U+1000 to U+CFFF
    {0xED, 0xED, 3, 0x80, 0x9F},  // U+D000 to U+D7FF, short of the surrogates
    {0xEE, 0xEF, 3, 0x80, 0xBF},  // U+E000 to U+FFFF
    {0xF0, 0xF0, 4, 0x90, 0xBF},  // U+10000 to U+3FFFF
    {0xF1, 0xF3, 4, 0x80, 0xBF},  // U+40000 to U+FFFFF
    {0xF4, 0xF4, 4, 0x80, 0x8F},  // U+100000 to U+10FFFF
};

std::size_t Utf8CharLength(std::string_view text, std::size_t pos) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (const TUtf8Lead& lead : kUtf8Leads) {
    if (!InRange(at(pos), lead.low, lead.high)) continue;
    if (text.size() - pos < lead.length || !InRange(at(pos + 1), lead.second_low, lead.second_high))
      return 1;
    for (std::size_t i = 2; i < lead.length; ++i) {
      if (!InRange(at(pos + i), 0x80, 0xBF)) return 1;
    }
    return lead.length;
  }
  return 1;
}

}  // namespace

std::size_t LongCharLength(TCodePage cp, std::string_view text, std::size_t pos) {
  switch (cp) {
    case TCodePage::cpGbk:
      return GbkCharLength(text, pos);
    case TCodePage::cpUtf8:
      return Utf8CharLength(text, pos);
    case TCodePage::cpSingleByte:
      break;
  }
  return 1;
}

TCodePage CodePageFromCharset(std::string_view charset) {
  std::string name;
  for (const char c : charset) {
    if (c != '-' && c != '_')
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  static constexpr std::array<std::string_view, 5> kGbkNames = {"GBK", "GB2312", "GB18030", "CP936",
                                                                "EUCCN"};
  const bool gbk = std::find(kGbkNames.begin(), kGbkNames.end(), name) != kGbkNames.end();
  return gbk ? TCodePage::cpGbk : TCodePage::cpUtf8;
}

std::string HexEscape(unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string{'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

}  // namespace tovrel
