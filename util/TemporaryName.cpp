#include "util/TemporaryName.h"

#include "util/PathSplit.h"

namespace tovrel {
namespace {

constexpr std::string_view kMark = ".tovrel-";
// Ends the temporary name of a name that begins with a dot.
constexpr char kHiddenMark = 'h';

// At most `size` bytes of `text`, not ending inside a UTF-8 character.
std::string_view CutTo(std::string_view text, std::size_t size) {
  if (text.size() <= size) return text;
  while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  return text.substr(0, size);
}

bool AllDigits(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string TemporaryName(std::string_view old_name, long pid, unsigned number) {
  std::string mark(kMark);
  mark += std::to_string(pid);
  mark += '-';
  mark += std::to_string(number);
  // A hidden name's dot goes to the end, so that the temporary name is not hidden too.
  const bool hidden = !old_name.empty() && old_name.front() == '.';
  if (hidden) {
    old_name.remove_prefix(1);
    mark += kHiddenMark;
  }
  std::string name(CutTo(old_name, kLongestName - mark.size()));
  return name + mark;
}

std::optional<TTemporaryName> ParseTemporaryName(std::string_view name) {
  const std::size_t mark = name.rfind(kMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view numbers = name.substr(mark + kMark.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = numbers.substr(0, dash);
  std::string_view number = numbers.substr(dash + 1);
  const bool hidden = !number.empty() && number.back() == kHiddenMark;
  if (hidden) number.remove_suffix(1);
  if (!AllDigits(pid) || !AllDigits(number)) return std::nullopt;
  std::string old_name(hidden ? "." : "");
  old_name.append(name.substr(0, mark));
  return TTemporaryName{std::move(old_name), std::stol(std::string(pid)),
                        std::stoul(std::string(number))};
}

std::string RecoveryName(std::string_view old_name, unsigned number) {
  const std::string_view extension = ExtensionOf(old_name);
  const std::string mark = " (" + std::to_string(number) + ")";
  std::string_view stem = old_name.substr(0, old_name.size() - extension.size());
  // A name that is all extension (".profile") keeps it as its stem.
  std::string_view tail = extension;
  if (stem.empty()) {
    stem = old_name;
    tail = {};
  }
  if (tail.size() + mark.size() >= kLongestName) tail = {};
  std::string name(CutTo(stem, kLongestName - mark.size() - tail.size()));
  name += mark;
  name += tail;
  return name;
}

}  // namespace tovrel
