#pragma once

#include <cstdint>

namespace tovrel {

// splitmix64's finaliser: every bit of `z` reaches every bit of the result, one to one. The
// hashes of names and the stamps of files end in it.
constexpr std::uint64_t MixBits(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace tovrel
