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

// The byte offset of the first match of `sub` that starts at a character of `text` at or
// after `from`, which must lie on a character boundary; kNoMatch when there is none.
std::size_t FindFrom(std::string_view sub, std::string_view text, std::size_t from, bool fold,
                     TCodePage cp) {
  if (sub.empty()) return kNoMatch;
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
