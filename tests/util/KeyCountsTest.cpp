#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "util/KeyCounts.h"

namespace tovrel {
namespace {

// Adds and removes keys at random and compares every count with a plain map. The keys share
// their first places, so that their runs overlap, wrap round the end of the array and are
// cut by removals; 0 is among them.
TEST(KeyCountsTest, CountsAsAMapDoesThroughAddsRemovalsAndGrowth) {
  std::mt19937_64 random(20270103);
  TKeyCounts counts;
  std::map<std::uint64_t, std::uint32_t> expected;
  // 48 first places at the start of the array, each for up to four keys that differ only
  // above bit 10, and eight at its end, whatever its size, whose runs go on at its start.
  const auto key_of = [](std::uint64_t draw) -> std::uint64_t {
    if (draw % 40 == 0) return 0;
    if (draw % 3 == 0) return ~std::uint64_t{0} - (draw >> 8) % 8;
    return (draw % 48) | ((draw >> 32) % 4) << 10;
  };
  for (int step = 0; step < 20000; ++step) {
    const std::uint64_t key = key_of(random());
    if (random() % 3 == 0) {
      counts.Remove(key);
      const auto found = expected.find(key);
      if (found != expected.end() && --found->second == 0) expected.erase(found);
    } else {
      counts.Add(key);
      ++expected[key];
    }
    if (step % 97 == 0) {
      std::size_t total = 0;
      for (const auto& [expected_key, count] : expected) {
        ASSERT_EQ(counts.Count(expected_key), count) << "key " << expected_key << ", step " << step;
        total += count;
      }
      ASSERT_EQ(counts.size(), total) << step;
    }
  }
  for (const auto& [key, count] : expected) EXPECT_EQ(counts.Count(key), count) << key;
  EXPECT_EQ(counts.Count(47 | 4 << 10), 0u);
}

TEST(KeyCountsTest, RemovesOnlyWhatWasAdded) {
  TKeyCounts counts;
  counts.Remove(7);
  EXPECT_EQ(counts.size(), 0u);
  counts.Add(7);
  counts.Add(7);
  counts.Add(7 + 16);  // the same first place in an array of 16
  counts.Remove(8);
  EXPECT_EQ(counts.Count(7), 2u);
  counts.Remove(7);
  EXPECT_EQ(counts.Count(7), 1u);
  EXPECT_EQ(counts.Count(7 + 16), 1u);
  counts.Remove(7);
  counts.Remove(7);
  EXPECT_EQ(counts.Count(7), 0u);
  EXPECT_EQ(counts.Count(7 + 16), 1u);
  EXPECT_EQ(counts.size(), 1u);
}

}  // namespace
}  // namespace tovrel
