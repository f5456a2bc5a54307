#include "util/NameIndex.h"

#include <functional>

namespace tovrel {
namespace {

constexpr std::size_t kFewestSlots = 64;

}  // namespace

std::uint32_t TNameIndex::Add(std::string_view name) {
  // At most half of the slots are in use, so that a name finds its slot within a few steps.
  if (2 * (names_.size() + 1) > slots_.size()) {
    Rehash(slots_.empty() ? kFewestSlots : 2 * slots_.size());
  }
  const std::size_t hash = std::hash<std::string_view>()(name);
  std::uint32_t& slot = slots_[SlotOf(name, hash)];
  if (slot == 0) {
    names_.emplace_back(name);
    hashes_.push_back(hash);
    slot = static_cast<std::uint32_t>(names_.size());
  }
  return slot - 1;
}

std::size_t TNameIndex::SlotOf(std::string_view name, std::size_t hash) const {
  // The table's size is a power of two; a taken slot sends the name on to the next one.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const std::uint32_t held = slots_[at];
    if (held == 0 || (hashes_[held - 1] == hash && names_[held - 1] == name)) return at;
  }
}

void TNameIndex::Reserve(std::size_t count) {
  hashes_.reserve(count);
  std::size_t slots = kFewestSlots;
  while (slots < 2 * count) slots *= 2;
  if (slots > slots_.size()) Rehash(slots);
}

void TNameIndex::Rehash(std::size_t count) {
  slots_.assign(count, 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::uint32_t number = 0; number < names_.size(); ++number) {
    std::size_t at = hashes_[number] & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = number + 1;
  }
}

}  // namespace tovrel
