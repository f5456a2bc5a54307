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

std::size_t Utf8CharLength(std::string_view text, std::size_t pos) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(pos);
  std::size_t length = 0;
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  if (lead < 0x80) {
    return 1;
  } else if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;   // no overlong forms
    if (lead == 0xED) second_high = 0x9F;  // no surrogates
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 1;
  }
  if (text.size() - pos < length || !InRange(at(pos + 1), second_low, second_high)) return 1;
  for (std::size_t i = 2; i < length; ++i) {
    if (!InRange(at(pos + i), 0x80, 0xBF)) return 1;
  }
  return length;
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

}  // namespace tovrel
