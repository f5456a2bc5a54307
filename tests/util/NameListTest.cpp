#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/NameList.h"
#include "util/NameOrder.h"

namespace tovrel {
namespace {

// Enough names of many lengths to fill several blocks, so that names meet block ends.
std::vector<std::string> ManyNames() {
  std::vector<std::string> names;
  for (int i = 0; i < 60000; ++i) {
    names.push_back(
        std::string(static_cast<std::size_t>(i * 7919 % 61), static_cast<char>('a' + i % 26)) +
        std::to_string(i) + ".jpg");
  }
  names.push_back("");
  names.push_back(std::string(255, '\xC4'));
  names.push_back(std::string("with\0nul", 8));
  return names;
}

TEST(NameListTest, GivesBackEveryNameAsAddedAndInNameOrderOnceSorted) {
  std::vector<std::string> names = ManyNames();
  TNameList list;
  for (const std::string& name : names) list.emplace_back(name);
  ASSERT_EQ(list.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(list[i], names[i]) << i;

  list.SortInNameOrder(TCodePage::cpUtf8);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return NameOrderLess(a, b, TCodePage::cpUtf8);
  });
  for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(list[i], names[i]) << i;
  // A name added after the sort goes after the others, which stay as they are.
  list.emplace_back("later.jpg");
  ASSERT_EQ(list.size(), names.size() + 1);
  EXPECT_EQ(list[names.size()], "later.jpg");
  for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(list[i], names[i]) << i;

  list.clear();
  EXPECT_TRUE(list.empty());
  list.emplace_back("again.jpg");
  EXPECT_EQ(list[0], "again.jpg");
}

TEST(NameListTest, RefusesANameNoFileSystemGives) {
  TNameList list;
  EXPECT_THROW(list.emplace_back(std::string(70000, 'x')), std::length_error);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace tovrel
