#include "rename/Texts.h"

namespace tovrel {

using text_table::IsPlace;
using text_table::kUtf8Texts;
using text_table::TTextEntry;

TTexts::TTexts() : TTexts([](std::string_view utf8) { return std::string(utf8); }) {}

TTexts::TTexts(const Converter& convert) {
  for (const TTextEntry& entry : kUtf8Texts) {
    texts_[static_cast<std::size_t>(entry.id)] = convert(entry.utf8);
  }
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string result;
  auto arg = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (IsPlace(pattern, i) && arg != args.end()) {
      result.append(*arg++);
      ++i;
    } else {
      result += pattern[i];
    }
  }
  return result;
}

}  // namespace tovrel
