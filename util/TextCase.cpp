#include "util/TextCase.h"

namespace tovrel {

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

std::uint64_t LowerCaseHash(std::string_view name, TCodePage cp) {
  // FNV-1a over the lower-cased bytes. A batch hashes every listed name and both names of
  // each rename, so a one-byte character, which most are, takes the short way.
  constexpr std::uint64_t kPrime = 0x100000001B3ULL;
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (std::size_t i = 0; i < name.size();) {
    if (static_cast<unsigned char>(name[i]) < 0x80 || cp == TCodePage::cpSingleByte) {
      hash = (hash ^ static_cast<unsigned char>(AsciiLower(name[i++]))) * kPrime;
      continue;
    }
    for (const std::size_t end = i + LongCharLength(cp, name, i); i < end; ++i)
      hash = (hash ^ static_cast<unsigned char>(name[i])) * kPrime;
  }
  return hash;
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
