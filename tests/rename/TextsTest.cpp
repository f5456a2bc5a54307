#include <gtest/gtest.h>

#include "rename/Texts.h"

namespace tovrel {
namespace {

struct TNumberedCase {
  const char* pattern;
  const char* rest;  // the one fixed argument after the number
  long long number;
  const char* expected;
};

// The progress text is made from its pattern with a number and the batch's count.
TEST(TextsTest, FormatTextFillsEachPlaceWithItsArgumentAsItIs) {
  const TNumberedCase cases[] = {
      {"%d/%d", "100000", 1, "1/100000"},
      {"%d/%d", "100000", 9, "9/100000"},
      {"%d/%d", "100000", 99999, "99999/100000"},
      {"%s of %s files", "12", 7, "7 of 12 files"},
      {"", "9", 3, ""},
      {"no place", "9", 3, "no place"},
      {"only %d", "9", 3, "only 3"},
      {"%d, %d and %d", "x", 5, "5, x and %d"},    // a place without an argument stays
      {"100% of %d: %d", "8", 2, "100% of 2: 8"},  // a '%' before other text is text
      {"%%d/%d", "4", 2, "%2/4"},                  // the second '%' opens the place
      {"ends in %", "1", 6, "ends in %"},
      {"%d", "%d", 0, "0"},  // an argument is not read again
      {"%d/%s", "%d", -12, "-12/%d"},
      // GBK bytes around the place
      {"\xB9\xB2%d\xB8\xF6", "", 42,
       "\xB9\xB2"
       "42\xB8\xF6"},
  };
  for (const TNumberedCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    const std::string number = std::to_string(c.number);
    EXPECT_EQ(FormatText(c.pattern, {number, c.rest}), c.expected);
  }
}

}  // namespace
}  // namespace tovrel
