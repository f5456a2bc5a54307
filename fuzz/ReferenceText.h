#pragma once

// A plain second implementation of the text operations, written apart from util/ so that
// the fuzzers can compare the two: texts are first cut into characters, and every search
// compares whole characters.

#include <iconv.h>

#include <array>
#include <clocale>
#include <cwctype>
#include <string>
#include <string_view>
#include <vector>

#include "util/CodePage.h"

namespace tovrel::reference {

// The folding of one byte, computed as its rule says: decode by Windows-1251, upper-case,
// encode back; a byte that does not survive the round trip stays as it is.
inline std::array<unsigned char, 256> MakeFolding() {
  // towupper follows the locale: use one that knows Cyrillic, and put the old one back.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  std::setlocale(LC_ALL, "C.UTF-8");
  std::array<unsigned char, 256> folding{};
  iconv_t decode = iconv_open("WCHAR_T", "CP1251");
  iconv_t encode = iconv_open("CP1251", "WCHAR_T");
  for (int i = 0; i < 256; ++i) {
    folding[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    char byte = static_cast<char>(i);
    wchar_t wide = 0;
    char* in = &byte;
    std::size_t in_left = 1;
    char* out = reinterpret_cast<char*>(&wide);
    std::size_t out_left = sizeof wide;
    if (iconv(decode, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) continue;
    wchar_t upper = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(wide)));
    char result = 0;
    char* wide_in = reinterpret_cast<char*>(&upper);
    std::size_t wide_left = sizeof upper;
    char* byte_out = &result;
    std::size_t byte_left = 1;
    if (iconv(encode, &wide_in, &wide_left, &byte_out, &byte_left) !=
        static_cast<std::size_t>(-1)) {
      folding[static_cast<std::size_t>(i)] = static_cast<unsigned char>(result);
    }
  }
  iconv_close(decode);
  iconv_close(encode);
  std::setlocale(LC_ALL, saved.c_str());
  return folding;
}

inline const std::array<unsigned char, 256>& Folding() {
  static const std::array<unsigned char, 256> folding = MakeFolding();
  return folding;
}

inline bool Between(unsigned char c, int low, int high) {
  return c >= low && c <= high;
}

// The text cut into characters. A byte that starts no valid character is one of its own.
inline std::vector<std::string> Characters(std::string_view text, TCodePage cp) {
  std::vector<std::string> characters;
  std::size_t i = 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  while (i < text.size()) {
    std::size_t length = 1;
    if (cp == TCodePage::cpGbk && Between(byte(i), 0x81, 0xFE) && i + 1 < text.size()) {
      if (Between(byte(i + 1), 0x40, 0xFE) && byte(i + 1) != 0x7F) {
        length = 2;
      } else if (Between(byte(i + 1), 0x30, 0x39) && i + 3 < text.size() &&
                 Between(byte(i + 2), 0x81, 0xFE) && Between(byte(i + 3), 0x30, 0x39)) {
        length = 4;
      }
    } else if (cp == TCodePage::cpUtf8 && byte(i) >= 0x80) {
      // Decode and check the code point: no overlong forms, no surrogates, nothing past U+10FFFF.
      const unsigned char lead = byte(i);
      const std::size_t want = lead >= 0xF8   ? 0
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
      if (want != 0 && i + want <= text.size()) {
        unsigned long code = lead & (0x7F >> want);
        bool ok = true;
        for (std::size_t k = 1; k < want; ++k) {
          ok = ok && Between(byte(i + k), 0x80, 0xBF);
          code = (code << 6) | (byte(i + k) & 0x3F);
        }
        const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && code >= least[want] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (ok) length = want;
      }
    }
    characters.emplace_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

inline bool SameCharacter(const std::string& a, const std::string& b, bool fold, TCodePage cp) {
  if (a.size() != 1 || b.size() != 1 || !fold) return a == b;
  const auto x = static_cast<unsigned char>(a[0]);
  const auto y = static_cast<unsigned char>(b[0]);
  const bool foldable = cp == TCodePage::cpSingleByte || (x < 0x80 && y < 0x80);
  return foldable ? Folding()[x] == Folding()[y] : x == y;
}

// Character index of the first match at or after character `from`, or -1.
inline long MatchAt(const std::vector<std::string>& sub, const std::vector<std::string>& text,
                    std::size_t from, bool fold, TCodePage cp) {
  if (sub.empty()) return -1;
  for (std::size_t i = from; i + sub.size() <= text.size(); ++i) {
    bool all = true;
    for (std::size_t k = 0; k < sub.size() && all; ++k)
      all = SameCharacter(sub[k], text[i + k], fold, cp);
    if (all) return static_cast<long>(i);
  }
  return -1;
}

inline int BytePosition(const std::vector<std::string>& text, std::size_t character) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < character; ++i) bytes += text[i].size();
  return static_cast<int>(bytes + 1);
}

inline int FindIgnoringCase(std::string_view sub, std::string_view text, int start, TCodePage cp) {
  const std::vector<std::string> s = Characters(sub, cp);
  const std::vector<std::string> t = Characters(text, cp);
  // The first character that begins at or after byte `start`.
  std::size_t from = 0;
  while (from < t.size() && BytePosition(t, from) < start) ++from;
  const long at = MatchAt(s, t, from, true, cp);
  return at < 0 ? 0 : BytePosition(t, static_cast<std::size_t>(at));
}

inline int FindLast(std::string_view sub, std::string_view text, int limit, TCodePage cp) {
  const std::vector<std::string> s = Characters(sub, cp);
  const std::vector<std::string> t = Characters(text, cp);
  int last = 0;
  for (long at = MatchAt(s, t, 0, false, cp); at >= 0;
       at = MatchAt(s, t, static_cast<std::size_t>(at) + 1, false, cp)) {
    const int end = BytePosition(t, static_cast<std::size_t>(at) + s.size());  // one past the match
    if (end <= limit) last = BytePosition(t, static_cast<std::size_t>(at));
  }
  return last;
}

inline std::string Replace(std::string_view source, std::string_view find,
                           std::string_view replacement, bool all, bool fold, TCodePage cp) {
  if (all && !fold && find == replacement) return std::string(source);
  const std::vector<std::string> s = Characters(find, cp);
  const std::vector<std::string> t = Characters(source, cp);
  std::string result;
  std::size_t i = 0;
  bool replaced = false;
  while (i < t.size()) {
    const long at = (all || !replaced) ? MatchAt(s, t, i, fold, cp) : -1;
    if (at < 0) break;
    for (std::size_t k = i; k < static_cast<std::size_t>(at); ++k) result += t[k];
    result += replacement;
    i = static_cast<std::size_t>(at) + s.size();
    replaced = true;
  }
  for (; i < t.size(); ++i) result += t[i];
  return result;
}

// Every one-byte character from 'A' to 'Z' lower-cased.
inline std::string LowerCase(std::string_view text, TCodePage cp) {
  std::string result;
  for (std::string character : Characters(text, cp)) {
    if (character.size() == 1 && Between(static_cast<unsigned char>(character[0]), 'A', 'Z'))
      character[0] = static_cast<char>(character[0] - 'A' + 'a');
    result += character;
  }
  return result;
}

struct PathParts {
  std::string folder;
  std::string name;
  std::string extension;
};

// The folder up to the last one-byte separator character, the name after it, and the
// extension from the name's last one-byte '.' character.
inline PathParts SplitPath(std::string_view path, std::string_view separators, TCodePage cp) {
  PathParts parts;
  bool in_extension = false;
  for (const std::string& character : Characters(path, cp)) {
    const bool single = character.size() == 1;
    if (single && separators.find(character[0]) != std::string_view::npos) {
      parts.folder += parts.name + character;
      parts.name.clear();
      parts.extension.clear();
      in_extension = false;
      continue;
    }
    parts.name += character;
    if (single && character[0] == '.') {
      parts.extension = character;
      in_extension = true;
    } else if (in_extension) {
      parts.extension += character;
    }
  }
  return parts;
}

}  // namespace tovrel::reference
