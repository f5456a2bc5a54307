#include "util/TextCase.h"

#include <algorithm>
#include <cstring>

#include "util/MixBits.h"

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

namespace {

// 'A' to 'Z' in each of the eight bytes of `word` as 'a' to 'z', every other byte as it is.
// A byte of 0x80 and above is never a capital.
std::uint64_t AsciiLowerWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  // The low seven bits of each byte plus these cannot carry into the next byte; the sum's
  // high bit then tells whether the byte is at least 'A', and whether it is beyond 'Z'.
  const std::uint64_t low = word & ~kHigh;
  const std::uint64_t from_a = low + kOnes * (0x80 - 'A');
  const std::uint64_t beyond_z = low + kOnes * (0x80 - 'Z' - 1);
  const std::uint64_t capitals = from_a & ~beyond_z & ~word & kHigh;
  return word | capitals >> 2;
}

// The last one to seven bytes of a text as one word that holds each of them: two loads that
// may overlap, or three bytes. For a given count the word is another one for other bytes.
std::uint64_t TailWord(const char* bytes, std::size_t count) {
  if (count >= 4) {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, bytes, 4);
    std::memcpy(&tail, bytes + count - 4, 4);
    return head | static_cast<std::uint64_t>(tail) << 32;
  }
  const auto byte = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  return byte(0) | static_cast<std::uint64_t>(byte(count / 2)) << 8 |
         static_cast<std::uint64_t>(byte(count - 1)) << 16;
}

// A hash of `bytes`, eight at a time, each word lower-cased first when `lower` is set; the
// length goes in last.
std::uint64_t HashWords(std::string_view bytes, bool lower) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  const auto take = [&hash, lower](std::uint64_t word) {
    if (lower) word = AsciiLowerWord(word);
    // Multiplying by an odd number and folding the high half down are both one to one:
    // two names that differ in one word only never hash alike.
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
  };
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    take(word);
  }
  if (i < bytes.size()) take(TailWord(bytes.data() + i, bytes.size() - i));
  // Every bit of the words reaches every bit of the result.
  return MixBits(hash ^ bytes.size());
}

}  // namespace

std::uint64_t LowerCaseHash(std::string_view name, TCodePage cp) {
  // A batch hashes every listed name and both names of each rename. LowerCase changes only
  // the bytes 'A' to 'Z', wherever they stand, but for the second byte of a GBK character:
  // every other name is lower-cased and hashed eight bytes at a time.
  if (cp == TCodePage::cpGbk && std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80;
      })) {
    return HashWords(LowerCase(name, cp), false);
  }
  return HashWords(name, true);
}

bool LowerCaseEquals(std::string_view text, std::string_view lower, TCodePage cp) {
  // LowerCase keeps the length and the characters' bounds: a character at a time, without
  // the copy (the listing asks it of every entry's extension).
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharLength(cp, text, i);
    if (length == 1 ? AsciiLower(text[i]) != lower[i]
                    : text.substr(i, length) != lower.substr(i, length)) {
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
