#include "util/KeyCounts.h"

#include <utility>

namespace tovrel {
namespace {

// At most half the places hold a key: runs stay short, most of them within a cache line.
constexpr std::size_t kLeastCapacity = 16;

std::size_t CapacityFor(std::size_t count) {
  std::size_t capacity = kLeastCapacity;
  while (capacity < 2 * count) capacity *= 2;
  return capacity;
}

}  // namespace

void TKeyCounts::Reserve(std::size_t count) {
  if (CapacityFor(count) > places_.size()) Grow(CapacityFor(count));
}

void TKeyCounts::Grow(std::size_t capacity) {
  std::vector<std::uint64_t> old = std::exchange(places_, std::vector<std::uint64_t>(capacity));
  mask_ = capacity - 1;
  for (const std::uint64_t held : old) {
    if (held == kEmpty) continue;
    std::size_t at = Home(held);
    while (places_[at] != kEmpty) at = (at + 1) & mask_;
    places_[at] = held;
  }
}

void TKeyCounts::Add(std::uint64_t key) {
  if (2 * (size_ + 1) > places_.size()) Grow(CapacityFor(size_ + 1));
  std::size_t at = Home(Held(key));
  while (places_[at] != kEmpty) at = (at + 1) & mask_;
  places_[at] = Held(key);
  ++size_;
}

void TKeyCounts::Remove(std::uint64_t key) {
  if (size_ == 0) return;
  const std::uint64_t held = Held(key);
  std::size_t at = Home(held);
  while (places_[at] != held) {
    if (places_[at] == kEmpty) return;
    at = (at + 1) & mask_;
  }
  // The keys after it in its run move back where their search would no longer reach them
  // across the emptied place.
  for (std::size_t next = (at + 1) & mask_; places_[next] != kEmpty; next = (next + 1) & mask_) {
    const std::size_t home = Home(places_[next]);
    // Whether `home` lies cyclically in (at, next]: then the key is found from there without
    // passing the emptied place.
    const bool reached = at <= next ? at < home && home <= next : at < home || home <= next;
    if (!reached) {
      places_[at] = places_[next];
      at = next;
    }
  }
  places_[at] = kEmpty;
  --size_;
}

std::uint32_t TKeyCounts::Count(std::uint64_t key) const {
  if (size_ == 0) return 0;
  const std::uint64_t held = Held(key);
  std::uint32_t count = 0;
  for (std::size_t at = Home(held); places_[at] != kEmpty; at = (at + 1) & mask_) {
    if (places_[at] == held) ++count;
  }
  return count;
}

void TKeyCounts::Prefetch(std::uint64_t key) const {
  if (!places_.empty()) __builtin_prefetch(&places_[Home(Held(key))]);
}

}  // namespace tovrel
