#include "util/MyUnit.h"

#include <algorithm>
#include <cstring>

#include "util/PathSplit.h"
#include "util/TextCase.h"

namespace tovrel {
namespace {

constexpr std::size_t kNoMatch = std::string_view::npos;

// Where a match of `sub` that starts at byte `at` of `text` ends, or kNoMatch. Both texts
// are walked character by character, so that a match never begins or ends inside a
// character of `text`.
std::size_t MatchEnd(std::string_view sub, std::string_view text, std::size_t at, bool fold,
                     TCodePage cp) {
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

// The byte offset of the first match of `sub` at or after `from`, which must lie on a
// character boundary of `text`; kNoMatch when there is none.
std::size_t FindFrom(std::string_view sub, std::string_view text, std::size_t from, bool fold,
                     TCodePage cp) {
  if (sub.empty()) return kNoMatch;
  // Most candidates fail on their first byte; when the sub-text starts with a character of
  // one byte, that byte is compared before the whole match is tried.
  const auto first = static_cast<unsigned char>(sub[0]);
  const bool first_is_byte = CharLength(cp, sub, 0) == 1;
  const bool fold_first = fold && IsFoldableUnit(cp, first);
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
        if (MatchEnd(sub, text, i, fold, cp) != kNoMatch) return i;
      }
      return kNoMatch;
    }
    for (std::size_t i = from; i < last; ++i) {
      if (passes(static_cast<unsigned char>(text[i])) &&
          MatchEnd(sub, text, i, fold, cp) != kNoMatch) {
        return i;
      }
    }
    return kNoMatch;
  }
  for (std::size_t i = from; i + sub.size() <= text.size(); i += CharLength(cp, text, i)) {
    if (first_is_byte && !passes(static_cast<unsigned char>(text[i]))) continue;
    if (MatchEnd(sub, text, i, fold, cp) != kNoMatch) return i;
  }
  return kNoMatch;
}

}  // namespace

int FindIgnoringCase(std::string_view sub, std::string_view text, int start, TCodePage cp) {
  const std::size_t first = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
  std::size_t i = 0;
  while (i < first && i < text.size()) i += CharLength(cp, text, i);
  const std::size_t found = FindFrom(sub, text, i, true, cp);
  return found == kNoMatch ? 0 : static_cast<int>(found + 1);
}

bool StartsWithIgnoringCase(std::string_view sub, std::string_view text, TCodePage cp) {
  return !sub.empty() && MatchEnd(sub, text, 0, true, cp) != kNoMatch;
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
  int last = 0;
  for (std::size_t at = FindFrom(sub, text, 0, false, cp);
       at != kNoMatch && at + sub.size() <= region;
       at = FindFrom(sub, text, at + CharLength(cp, text, at), false, cp)) {
    last = static_cast<int>(at + 1);
  }
  return last;
}

std::string ReplaceWithOptions(std::string_view source, std::string_view find,
                               std::string_view replacement, TReplaceOptions options,
                               TCodePage cp) {
  const bool all = (options & roReplaceAll) != 0;
  const bool fold = (options & roIgnoreCase) != 0;
  if (all && !fold && find == replacement) return std::string(source);
  std::string result;
  std::size_t copied = 0;
  for (std::size_t at = FindFrom(find, source, 0, fold, cp); at != kNoMatch;
       at = all ? FindFrom(find, source, copied, fold, cp) : kNoMatch) {
    // Room for the result of one match: a short name then stays inside the string itself.
    if (copied == 0) result.reserve(source.size() - find.size() + replacement.size());
    result.append(source.substr(copied, at - copied)).append(replacement);
    copied = at + find.size();
  }
  if (copied == 0 && result.empty()) return std::string(source);
  result.append(source.substr(copied));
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
