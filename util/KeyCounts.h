#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovrel {

// How many times each 64-bit key was added and not yet removed: a multiset of keys that are
// hashes already, in one flat array with linear probing. A key's first place is its own low
// bits, so that the one cache line it is looked up in can be fetched ahead of time, exactly
// (a general hash table probes from a place its caller cannot know). Most keys are added
// once; one added again takes one more place of the same run.
class TKeyCounts {
 public:
  // Makes room for `count` keys at once.
  void Reserve(std::size_t count);
  void Add(std::uint64_t key);
  // Removes one of the additions of `key`; nothing when it has none.
  void Remove(std::uint64_t key);
  std::uint32_t Count(std::uint64_t key) const;
  // Asks the processor to fetch the place where `key` is looked up.
  void Prefetch(std::uint64_t key) const;
  std::size_t size() const { return size_; }

 private:
  // The empty place; a key that is 0 is held as kZero, which merely shares its counts.
  static constexpr std::uint64_t kEmpty = 0;
  static constexpr std::uint64_t kZero = 0x9E3779B97F4A7C15ULL;
  static std::uint64_t Held(std::uint64_t key) { return key == kEmpty ? kZero : key; }
  std::size_t Home(std::uint64_t held) const { return static_cast<std::size_t>(held) & mask_; }
  // Places the array anew at `capacity` places, a power of two.
  void Grow(std::size_t capacity);

  std::vector<std::uint64_t> places_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace tovrel
