#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "util/NameIndex.h"

namespace tovrel {
namespace {

// Each distinct name gets the next number, and a name given again gets its own number back,
// whether or not room was made for the names first: checked against a map, over names
// that differ only in letter case or in one byte, an empty name, a name with a NUL byte, and
// enough names to make the table anew many times.
TEST(NameIndexTest, GivesEachDistinctNameOneNumberInTheOrderFirstGiven) {
  std::vector<std::string> names = {"a.jpg",
                                    "A.jpg",
                                    "a.jpeg",
                                    "",
                                    std::string("a\0b", 3),
                                    std::string("a\0c", 3),
                                    std::string(255, '\xC4')};
  for (int i = 0; i < 50000; ++i) names.push_back("dsc_" + std::to_string(i % 20000) + ".jpg");
  for (const bool reserved : {false, true}) {
    SCOPED_TRACE(reserved ? "room made first" : "no room made");
    TNameIndex index;
    if (reserved) index.Reserve(20000);
    std::map<std::string, std::uint32_t> expected;
    for (const std::string& name : names) {
      const auto known = expected.emplace(name, static_cast<std::uint32_t>(expected.size()));
      ASSERT_EQ(index.Add(name), known.first->second) << name;
    }
    EXPECT_EQ(index.size(), expected.size());
    for (const auto& [name, number] : expected) ASSERT_EQ(index.Add(name), number) << name;
    EXPECT_EQ(index.size(), expected.size());
  }
}

}  // namespace
}  // namespace tovrel
