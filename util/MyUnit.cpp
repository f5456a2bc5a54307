#include "util/MyUnit.h"

#include <algorithm>
#include <cstring>

#include "util/PathSplit.h"
#include "util/TextCase.h"

namespace tovrel {
namespace {

constexpr std::size_t kNoMatch = std::string_view::npos;

// A sub-text to look for, with what every try at a place of a text needs to know of it.
struct TPattern {
  TPattern(std::string_view sub_text, bool fold_case, TCodePage code_page)
      : sub(sub_text), fold(fold_case), cp(code_page) {
    // From a character's start, a sub-text of bytes below 0x80 can match only bytes below
    // 0x80 (under folding too: no byte of 0x80 and above folds onto one below), and those
    // are characters of their own in GBK and UTF-8; in the single-byte code page every
    // byte is one. Either way a match may then be compared byte for byte.
    bytewise = cp == TCodePage::cpSingleByte || std::all_of(sub.begin(), sub.end(), [](char c) {
                 return static_cast<unsigned char>(c) < 0x80;
               });
  }

  std::string_view sub;
  bool fold;
  TCodePage cp;
  bool bytewise;
};

// Where a match of the pattern that starts at byte `at` (a character's start) of `text`
// ends, or kNoMatch. Unless the pattern may be compared byte for byte, both texts are
// walked character by character, so that a match never ends inside a character of `text`.
std::size_t MatchEnd(const TPattern& pattern, std::string_view text, std::size_t at) {
  const std::string_view sub = pattern.sub;
  const bool fold = pattern.fold;
  if (pattern.bytewise) {
    if (text.size() - at < sub.size()) return kNoMatch;
    for (std::size_t k = 0; k < sub.size(); ++k) {
      const auto a = static_cast<unsigned char>(text[at + k]);
      const auto b = static_cast<unsigned char>(sub[k]);
      if (fold ? FoldByte(a) != FoldByte(b) : a != b) return kNoMatch;
    }
    return at + sub.size();
  }
  const TCodePage cp = pattern.cp;
  std::size_t j = at;
  for (std::size_t k = 0; k < sub.size();) {
    if (j >= text.size()) return kNoMatch;
    const std::size_t length = CharLength(cp, text, j);
    if (CharLength(cp, sub, k) != length) return kNoMatch;
    if (length == 1) {
      const auto a = static_cast<unsigned char>(text[j]);
      const auto b = static_cast<unsigned char>(sub[k]);
      const bool folded = fold && IsFoldableUnit(cp, a) && IsFoldableUnit(cp, b);
      if (folded ? FoldByte(a) != FoldByte(b) : a != b) return kNoMatch;
    } else if (std::memcmp(text.data() + j, sub.data() + k, length) != 0) {
      return kNoMatch;
    }
    j += length;
    k += length;
  }
  return j;
}

// The byte offset of the first match of the pattern at or after `from`, which must lie on
// a character boundary of `text`; kNoMatch when there is none.
std::size_t FindFrom(const TPattern& pattern, std::string_view text, std::size_t from) {
  const std::string_view sub = pattern.sub;
  const TCodePage cp = pattern.cp;
  if (sub.empty()) return kNoMatch;
  // Most candidates fail on their first byte; when the sub-text starts with a character of
  // one byte, that byte is compared before the whole match is tried.
  const auto first = static_cast<unsigned char>(sub[0]);
  const bool first_is_byte = CharLength(cp, sub, 0) == 1;
  const bool fold_first = pattern.fold && IsFoldableUnit(cp, first);
  // A byte passes when it folds onto what the first byte folds onto. The bytes above 0x7F
  // that GBK and UTF-8 do not fold need no test of their own: the table folds each onto
  // another such byte, never onto ASCII, which a first byte that folds is in those code
  // pages.
  const unsigned char target = fold_first ? FoldByte(first) : first;
  const auto passes = [&](unsigned char byte) {
    return (fold_first ? FoldByte(byte) : byte) == target;
  };
  if (first_is_byte && ByteIsAlwaysACharacter(cp, first)) {
    // Every byte that passes the first-byte test then starts a character: the byte itself,
    // or under folding its other letter case, which is ASCII in GBK and UTF-8 as the byte
    // is (the single-byte code page has no longer characters). So the search may go byte
    // by byte without walking the characters in between.
    const std::size_t last = text.size() - std::min(text.size(), sub.size() - 1);
    if (!fold_first || FoldsAlone(first)) {
      // Only the byte itself can start a match.
      for (std::size_t i = from; i < last; ++i) {
        const void* found = std::memchr(text.data() + i, first, last - i);
        if (found == nullptr) return kNoMatch;
        i = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        if (MatchEnd(pattern, text, i) != kNoMatch) return i;
      }
      return kNoMatch;
    }
    for (std::size_t i = from; i < last; ++i) {
      if (passes(static_cast<unsigned char>(text[i])) && MatchEnd(pattern, text, i) != kNoMatch) {
        return i;
      }
    }
    return kNoMatch;
  }
  for (std::size_t i = from; i + sub.size() <= text.size(); i += CharLength(cp, text, i)) {
    if (first_is_byte && !passes(static_cast<unsigned char>(text[i]))) continue;
    if (MatchEnd(pattern, text, i) != kNoMatch) return i;
  }
  return kNoMatch;
}

}  // namespace

int FindIgnoringCase(std::string_view sub, std::string_view text, int start, TCodePage cp) {
  const std::size_t first = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
  std::size_t i = 0;
  while (i < first && i < text.size()) i += CharLength(cp, text, i);
  const std::size_t found = FindFrom(TPattern(sub, true, cp), text, i);
  return found == kNoMatch ? 0 : static_cast<int>(found + 1);
}

bool StartsWithIgnoringCase(std::string_view sub, std::string_view text, TCodePage cp) {
  return !sub.empty() && MatchEnd(TPattern(sub, true, cp), text, 0) != kNoMatch;
}

int FindLast(std::string_view sub, std::string_view text, int limit, TCodePage cp) {
  if (sub.empty() || text.empty() || limit <= 1) return 0;
  // Only what ends before the limit counts. Matches come left to right, so the first one
  // that ends past it ends the search.
  const std::size_t region = std::min(static_cast<std::size_t>(limit - 1), text.size());
  if (sub.size() == 1 && ByteIsAlwaysACharacter(cp, static_cast<unsigned char>(sub[0]))) {
    // A byte that is always a character of its own (the dot of an extension): its last
    // place in the region is the last match.
    const std::size_t at = text.substr(0, region).rfind(sub[0]);
    return at == std::string_view::npos ? 0 : static_cast<int>(at + 1);
  }
  const TPattern pattern(sub, false, cp);
  int last = 0;
  for (std::size_t at = FindFrom(pattern, text, 0); at != kNoMatch && at + sub.size() <= region;
       at = FindFrom(pattern, text, at + CharLength(cp, text, at))) {
    last = static_cast<int>(at + 1);
  }
  return last;
}

bool AppendReplaced(std::string& out, std::string_view source, std::string_view find,
                    std::string_view replacement, TReplaceOptions options, TCodePage cp) {
  const bool all = (options & roReplaceAll) != 0;
  const bool fold = (options & roIgnoreCase) != 0;
  if (all && !fold && find == replacement) return false;
  const TPattern pattern(find, fold, cp);
  std::size_t at = FindFrom(pattern, source, 0);
  if (at == kNoMatch) return false;
  // Room for the result of one match: a reused buffer then needs no new memory at all.
  out.reserve(out.size() + source.size() - find.size() + replacement.size());
  std::size_t copied = 0;
  do {
    out.append(source.data() + copied, at - copied).append(replacement);
    copied = at + find.size();
    at = all ? FindFrom(pattern, source, copied) : kNoMatch;
  } while (at != kNoMatch);
  out.append(source.data() + copied, source.size() - copied);
  return true;
}

std::string ReplaceWithOptions(std::string_view source, std::string_view find,
                               std::string_view replacement, TReplaceOptions options,
                               TCodePage cp) {
  std::string result;
  if (!AppendReplaced(result, source, find, replacement, options, cp)) return std::string(source);
  return result;
}

bool ModuleFolderFound(std::string_view module_path,
                       const std::function<bool(const std::string&)>& is_directory) {
  // Path bytes are read as UTF-8, the convention of Linux file names.
  const std::string_view folder =
      SplitPath(module_path, kPosixSeparators, TCodePage::cpUtf8).folder;
  return !folder.empty() && is_directory(std::string(folder));
}

}  // namespace tovrel
