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

bool LowerCaseEquals(std::string_view text, std::string_view lower, TCodePage cp) {
  // Lower-casing changes single bytes only, so the two have the same length or differ.
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharLength(cp, text, i);
    char c = text[i];
    if (length == 1 && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    if (c != lower[i] || text.compare(i + 1, length - 1, lower, i + 1, length - 1) != 0) {
      return false;
    }
    i += length;
  }
  return true;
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
