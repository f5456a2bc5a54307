#include <gtest/gtest.h>

#include "util/ScreenFit.h"

namespace tovrel {
namespace {

struct TFitCase {
  const char* what;
  TPixelRect designed;
  TPixelRect expected;
};

// A free area of 1000 x 700 pixels to the right of a task bar 40 pixels wide.
constexpr TPixelRect kAvailable{40, 0, 1040, 700};

TEST(ScreenFitTest, MovesAndShrinksOnlyWhatDoesNotFit) {
  const TFitCase cases[] = {
      {"fits: stays where designed", {100, 50, 370, 444}, {100, 50, 370, 444}},
      {"off the right edge: moves left, only as far as needed",
       {900, 50, 1170, 444},
       {770, 50, 1040, 444}},
      {"under the task bar: moves right", {0, 50, 270, 444}, {40, 50, 310, 444}},
      {"off the bottom: moves up", {100, 600, 370, 994}, {100, 306, 370, 700}},
      {"taller than the area: made smaller, at its top", {100, 50, 370, 850}, {100, 0, 370, 700}},
      {"larger both ways: the whole area", {-50, -50, 1500, 1000}, {40, 0, 1040, 700}},
  };
  for (const TFitCase& c : cases) {
    const TPixelRect fitted = FitOnScreen(c.designed, kAvailable);
    EXPECT_EQ(fitted.left, c.expected.left) << c.what;
    EXPECT_EQ(fitted.top, c.expected.top) << c.what;
    EXPECT_EQ(fitted.right, c.expected.right) << c.what;
    EXPECT_EQ(fitted.bottom, c.expected.bottom) << c.what;
  }
}

}  // namespace
}  // namespace tovrel
