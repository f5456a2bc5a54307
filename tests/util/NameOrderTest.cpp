#include <gtest/gtest.h>

#include <string_view>

#include "util/NameOrder.h"

namespace tovrel {
namespace {

// Letters compare as capitals, so that every letter, a and z included, sorts before the
// bytes between 'Z' and 'a' ('_', '^', '`') whatever its letter case; names equal but for
// letter case follow in byte order, so that the order is total.
TEST(NameOrderTest, LettersCompareAsCapitalsAndTiesGoInByteOrder) {
  struct Row {
    std::string_view before;
    std::string_view after;
  };
  const Row rows[] = {
      {"a.jpg", "_.jpg"}, {"z.jpg", "_.jpg"}, {"Z.jpg", "_.jpg"}, {"z.jpg", "`.jpg"},
      {"A.jpg", "b.jpg"}, {"a.jpg", "B.jpg"}, {"y.jpg", "Z.jpg"}, {"IMG.jpg", "img.jpg"},
      {"img", "img.jpg"}, {"DSC_9", "dsc_a"}, {"\x7F", "\x80"},   {"\xC3\xA9", "\xC3\xA9z"},
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(NameOrderLess(row.before, row.after)) << row.before << " before " << row.after;
    EXPECT_FALSE(NameOrderLess(row.after, row.before)) << row.after << " after " << row.before;
  }
  EXPECT_FALSE(NameOrderLess("same", "same"));
}

}  // namespace
}  // namespace tovrel
