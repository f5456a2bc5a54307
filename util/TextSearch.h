#pragma once

// The text operations that the rename modes apply to file names. Texts are byte strings
// in the given code page; positions are byte offsets from 0, and std::string_view::npos
// means "no occurrence". An empty sub-text or text has no occurrence. With a multi-byte code page a
// match starts and ends only on character boundaries, and only one-byte characters are case-folded.

#include <string>
#include <string_view>

#include "util/CodePage.h"

namespace tovrel {

enum TReplaceOptions : unsigned char {
  roNone = 0,
  roReplaceAll = 1,  // every occurrence instead of the first only
  roIgnoreCase = 2,  // match under the case folding instead of byte for byte
};

constexpr TReplaceOptions operator|(TReplaceOptions a, TReplaceOptions b) {
  return static_cast<TReplaceOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// The first occurrence of `sub` in `text`, matched under the case folding, that begins at
// or after byte `start`; a start inside a character moves on to the next character.
std::size_t FindIgnoringCase(std::string_view sub, std::string_view text, std::size_t start,
                             TCodePage cp);

// Whether `text` begins with `sub` under the case folding: the same answer as
// FindIgnoringCase(sub, text, 0, cp) == 0, without searching the rest of `text`.
bool StartsWithIgnoringCase(std::string_view sub, std::string_view text, TCodePage cp);

// The last occurrence of `sub` in `text`, matched exactly, that ends at or before byte
// `end`: FindLast(".", name, npos, cp) is the name's last dot.
std::size_t FindLast(std::string_view sub, std::string_view text, std::size_t end, TCodePage cp);

// `source` with the first or every occurrence of `find` replaced by `replacement`'s own
// bytes. Occurrences are found left to right and never overlap; the replacement is never
// searched.
std::string ReplaceWithOptions(std::string_view source, std::string_view find,
                               std::string_view replacement, TReplaceOptions options, TCodePage cp);

}  // namespace tovrel
