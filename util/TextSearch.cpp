#include "util/TextSearch.h"

#include <algorithm>

#include "util/PathSplit.h"
#include "util/TextCase.h"

namespace tovrel {
namespace {

constexpr std::size_t kNoMatch = std::string_view::npos;

// Whether two one-byte characters are the same, under the case folding when `fold` asks
// for it and the code page lets both bytes fold.
bool SameByte(char a, char b, bool fold, TCodePage cp) {
  const auto x = static_cast<unsigned char>(a);
  const auto y = static_cast<unsigned char>(b);
  if (fold && IsFoldableUnit(cp, x) && IsFoldableUnit(cp, y)) return FoldByte(x) == FoldByte(y);
  return x == y;
}

// Where a match of `sub` that starts at byte `at` (a character's start) of `text` ends, or
// kNoMatch. Both texts are walked character by character and only characters of the same
// length can match, so that a match never ends inside a character of `text`.
std::size_t MatchEnd(std::string_view sub, std::string_view text, std::size_t at, bool fold,
                     TCodePage cp) {
  std::size_t j = at;
  std::size_t k = 0;
  while (k < sub.size()) {
    if (j >= text.size()) return kNoMatch;
    const std::size_t length = CharLength(cp, text, j);
    if (CharLength(cp, sub, k) != length) return kNoMatch;
    const bool same = length == 1 ? SameByte(text[j], sub[k], fold, cp)
                                  : text.compare(j, length, sub, k, length) == 0;
    if (!same) return kNoMatch;
    j += length;
    k += length;
  }
  return j;
}

// Whether a search for `sub` in a text of the code page `cp` can go byte by byte: in UTF-8
// and in the single-byte code page an ASCII byte is always a character of its own, and only
// an ASCII byte folds onto an ASCII byte, so a match of an ASCII text starts and ends at
// characters wherever it is found. In GBK an ASCII byte may be the second of a character.
bool IsBytewise(std::string_view sub, TCodePage cp) {
  return cp != TCodePage::cpGbk && std::all_of(sub.begin(), sub.end(), [](char c) {
           return static_cast<unsigned char>(c) < 0x80;
         });
}

// FindFrom of an ASCII `sub`, the code page letting the search go byte by byte.
std::size_t FindBytes(std::string_view sub, std::string_view text, std::size_t from, bool fold) {
  if (!fold) return text.find(sub, from);
  const char first = AsciiLower(sub[0]);
  // A first byte that is no letter is found by the library's search.
  const bool letter = first >= 'a' && first <= 'z';
  for (std::size_t i = from; i + sub.size() <= text.size(); ++i) {
    if (!letter) {
      i = text.find(first, i);
      if (i == kNoMatch || i + sub.size() > text.size()) break;
    } else if ((text[i] | 0x20) != first) {
      // Of all bytes only the letter itself and its capital become a small letter so.
      continue;
    }
    if (EqualIgnoringAsciiCase(text.substr(i, sub.size()), sub)) return i;
  }
  return kNoMatch;
}

// The byte offset of the first match of `sub` that starts at a character of `text` at or
// after `from`, which must lie on a character boundary; kNoMatch when there is none.
std::size_t FindFrom(std::string_view sub, std::string_view text, std::size_t from, bool fold,
                     TCodePage cp) {
  if (sub.empty()) return kNoMatch;
  // Typed texts are mostly ASCII, and a batch searches every name of a folder.
  if (IsBytewise(sub, cp)) return FindBytes(sub, text, from, fold);
  for (std::size_t i = from; i < text.size(); i += CharLength(cp, text, i)) {
    // Most places differ in their first byte already.
    if (!SameByte(text[i], sub[0], fold, cp)) continue;
    if (MatchEnd(sub, text, i, fold, cp) != kNoMatch) return i;
  }
  return kNoMatch;
}

}  // namespace

std::size_t FindIgnoringCase(std::string_view sub, std::string_view text, std::size_t start,
                             TCodePage cp) {
  std::size_t i = 0;
  while (i < start && i < text.size()) i += CharLength(cp, text, i);
  return FindFrom(sub, text, i, true, cp);
}

bool StartsWithIgnoringCase(std::string_view sub, std::string_view text, TCodePage cp) {
  return !sub.empty() && MatchEnd(sub, text, 0, true, cp) != kNoMatch;
}

std::size_t FindLast(std::string_view sub, std::string_view text, std::size_t end, TCodePage cp) {
  if (sub.empty()) return kNoMatch;
  const std::size_t region = std::min(end, text.size());
  if (IsBytewise(sub, cp)) return text.substr(0, region).rfind(sub);
  std::size_t last = kNoMatch;
  for (std::size_t i = 0; i < region; i += CharLength(cp, text, i)) {
    if (text[i] != sub[0]) continue;
    const std::size_t match_end = MatchEnd(sub, text, i, false, cp);
    if (match_end != kNoMatch && match_end <= region) last = i;
  }
  return last;
}

std::string ReplaceWithOptions(std::string_view source, std::string_view find,
                               std::string_view replacement, TReplaceOptions options,
                               TCodePage cp) {
  const bool all = (options & roReplaceAll) != 0;
  const bool fold = (options & roIgnoreCase) != 0;
  std::string result;
  std::size_t copied = 0;
  for (std::size_t at = FindFrom(find, source, 0, fold, cp); at != kNoMatch;
       at = all ? FindFrom(find, source, copied, fold, cp) : kNoMatch) {
    result.append(source, copied, at - copied).append(replacement);
    copied = at + find.size();
  }
  return result.append(source, copied);
}

}  // namespace tovrel
