// Fuzzes the text layer against the plain second implementation in ReferenceText.h, in all
// three code pages: the cutting into characters, FindIgnoringCase, StartsWithIgnoringCase,
// FindLast, ReplaceWithOptions, LowerCase, LowerCaseEquals and SplitPath.
//
// Input: one byte for the code page, one for the replace options (bit 2 chooses Windows
// separators for SplitPath), two for the start and limit, then three texts separated by
// 0xFF 0xFF.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/ReferenceText.h"
#include "util/PathSplit.h"
#include "util/TextCase.h"
#include "util/TextSearch.h"

namespace {

std::vector<std::string> SplitFields(std::string_view data) {
  std::vector<std::string> fields(3);
  std::size_t field = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (field < 2 && i + 1 < data.size() && data[i] == '\xFF' && data[i + 1] == '\xFF') {
      ++field;
      ++i;
    } else {
      fields[field] += data[i];
    }
  }
  return fields;
}

void Check(bool same, const char* what) {
  if (!same) {
    std::fprintf(stderr, "%s differs from the reference\n", what);
    std::abort();
  }
}

// The text cut into characters by CharLength.
std::vector<std::string> Characters(std::string_view text, tovrel::TCodePage cp) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size(); i += characters.back().size())
    characters.emplace_back(text.substr(i, tovrel::CharLength(cp, text, i)));
  return characters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 4) return 0;
  using namespace tovrel;
  const TCodePage cp = bytes[0] % 3 == 0   ? TCodePage::cpSingleByte
                       : bytes[0] % 3 == 1 ? TCodePage::cpGbk
                                           : TCodePage::cpUtf8;
  const auto options = static_cast<TReplaceOptions>(bytes[1] & 3);
  const int start = static_cast<int>(static_cast<std::int8_t>(bytes[2]));
  const int limit =
      bytes[3] == 0xFF ? 2147483647 : static_cast<int>(static_cast<std::int8_t>(bytes[3]));
  const std::vector<std::string> fields =
      SplitFields(std::string_view(reinterpret_cast<const char*>(bytes) + 4, size - 4));
  const std::string& sub = fields[0];
  const std::string& text = fields[1];
  const std::string& replacement = fields[2];

  // The reference counts positions from 1 with 0 for none, as the rename modes were first
  // written; the searches count bytes from 0 with npos for none.
  const auto one_based = [](std::size_t found) {
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
  };
  const std::size_t from = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
  const std::size_t end = limit == 2147483647 ? std::string_view::npos
                          : limit > 1         ? static_cast<std::size_t>(limit - 1)
                                              : 0;
  Check(one_based(FindIgnoringCase(sub, text, from, cp)) ==
            reference::FindIgnoringCase(sub, text, start, cp),
        "FindIgnoringCase");
  Check(
      StartsWithIgnoringCase(sub, text, cp) == (reference::FindIgnoringCase(sub, text, 1, cp) == 1),
      "StartsWithIgnoringCase");
  Check(one_based(FindLast(sub, text, end, cp)) == reference::FindLast(sub, text, limit, cp),
        "FindLast");
  const std::string replaced = reference::Replace(
      text, sub, replacement, (options & roReplaceAll) != 0, (options & roIgnoreCase) != 0, cp);
  Check(ReplaceWithOptions(text, sub, replacement, options, cp) == replaced, "ReplaceWithOptions");

  Check(Characters(text, cp) == reference::Characters(text, cp), "CharLength");
  const std::string lower = reference::LowerCase(text, cp);
  Check(LowerCase(text, cp) == lower, "LowerCase");
  Check(LowerCaseEquals(text, lower, cp) && LowerCaseEquals(text, sub, cp) == (sub == lower),
        "LowerCaseEquals");
  const std::string_view separators = (bytes[1] & 4) != 0 ? kWindowsSeparators : kPosixSeparators;
  const TPathParts parts = SplitPath(text, separators, cp);
  const reference::PathParts expected = reference::SplitPath(text, separators, cp);
  Check(parts.folder == expected.folder && parts.name == expected.name &&
            parts.extension == expected.extension,
        "SplitPath");
  return 0;
}
