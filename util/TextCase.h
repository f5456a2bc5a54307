#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "util/CodePage.h"

namespace tovrel {

namespace text_case_detail {

constexpr std::array<unsigned char, 256> MakeCaseFoldingTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c)
    table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 0x20);
  // Cyrillic а..я (0xE0..0xFF) onto А..Я (0xC0..0xDF).
  for (int c = 0xE0; c <= 0xFF; ++c)
    table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 0x20);
  // The small letters of Windows-1251 between 0x80 and 0xBF and their capitals. The micro
  // sign 0xB5 stays: its capital, Greek Mu, has no byte in the code page.
  constexpr std::pair<unsigned char, unsigned char> kScattered[] = {
      {0x83, 0x81}, {0x90, 0x80}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D},
      {0x9E, 0x8E}, {0x9F, 0x8F}, {0xA2, 0xA1}, {0xB3, 0xB2}, {0xB4, 0xA5},
      {0xB8, 0xA8}, {0xBA, 0xAA}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0xBF, 0xAF},
  };
  for (const auto& [small, capital] : kScattered) table[small] = capital;
  return table;
}

inline constexpr std::array<unsigned char, 256> kCaseFoldingTable = MakeCaseFoldingTable();

}  // namespace text_case_detail

// The case folding of the searches that ignore letter case: the upper-case mapping of the
// Windows-1251 code page, byte by byte. It is fixed and does not follow the locale, so
// that a name matches the same way on every machine. Inline, as the searches fold nearly
// every byte of a name.
inline unsigned char FoldByte(unsigned char byte) {
  return text_case_detail::kCaseFoldingTable[byte];
}

// Turns 'A' to 'Z' into 'a' to 'z' and leaves every other byte alone. In GBK a capital
// that is the second byte of a double-byte character is part of that character and is
// left alone too; the single-byte code page changes it wherever it stands.
std::string LowerCase(std::string_view text, TCodePage cp);

// Whether LowerCase(text, cp) == lower.
bool LowerCaseEquals(std::string_view text, std::string_view lower, TCodePage cp);

// 'A' to 'Z' as 'a' to 'z', every other byte as it is: how file systems that ignore letter
// case compare names, and how Windows reads device names.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
}

// Whether `a` and `b` are the same bytes, ASCII letter case aside.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// A 64-bit hash of LowerCase(name, cp), made without a copy: names that differ only in the
// letter case of their ASCII letters hash alike, and so do, very rarely, two other names.
std::uint64_t LowerCaseHash(std::string_view name, TCodePage cp);

// Removes the bytes 0x00 to 0x20 (spaces and control characters) from both ends.
std::string Trim(std::string_view text);

}  // namespace tovrel
