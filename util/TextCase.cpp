#include "util/TextCase.h"

#include <array>
#include <utility>

namespace tovrel {
namespace {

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

constexpr std::array<unsigned char, 256> kCaseFoldingTable = MakeCaseFoldingTable();

}  // namespace

unsigned char FoldByte(unsigned char byte) {
  return kCaseFoldingTable[byte];
}

std::string LowerCase(std::string_view text, TCodePage cp) {
  std::string result(text);
  for (std::size_t i = 0; i < result.size();) {
    const std::size_t length = CharLength(cp, result, i);
    if (length == 1 && result[i] >= 'A' && result[i] <= 'Z')
      result[i] = static_cast<char>(result[i] + 0x20);
    i += length;
  }
  return result;
}

bool LowerCaseEquals(std::string_view text, std::string_view lower, TCodePage cp) {
  return LowerCase(text, cp) == lower;
}

std::string Trim(std::string_view text) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace tovrel
