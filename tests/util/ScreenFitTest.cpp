/*
 * Checks how a designed window rectangle is moved, and made smaller only if it must be, to lie
 * inside the free area of a screen. The first table compares whole rectangles; the second does the
 * same with a frame round the window, where the designed rectangle includes the frame and the
 * result is the client area inside it.
 */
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
  // A rectangle keeps its size while it fits. At 900 to 1170 it is 270 wide and ends 130 past the
  // area's right edge of 1040, so it moves to 770 to 1040.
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

struct TFramedFitCase {
  const char* what;
  TPixelRect designed;
  TPixelRect available;
  TPixelRect expected_client;
};

// The frame that Openbox gives a window: a title bar of 20 pixels, a border of 1 at each side
// and a bottom edge of 5.
constexpr TFrameMargins kOpenboxFrame{1, 20, 1, 5};

TEST(ScreenFitTest, TheFrameIsPartOfTheFittedWindow) {
  // On the screen 600 pixels high the designed 314 to 708 ends 108 too low and moves to 206 to
  // 600; the title bar of 20 and the bottom edge of 5 then leave the client 226 to 595. In the
  // last row the frame uses up the whole 2 by 25 area, so left equals right and top equals bottom.
  const TFramedFitCase cases[] = {
      {"fits: the client area is the designed rectangle inside the frame",
       {708, 314, 978, 708},
       {0, 0, 1280, 800},
       {709, 334, 977, 703}},
      {"1024x600: moved up until the frame's bottom edge is the screen's",
       {708, 314, 978, 708},
       {0, 0, 1024, 600},
       {709, 226, 977, 595}},
      {"800x480: moved up and left until the frame's edges are the screen's",
       {708, 314, 978, 708},
       {0, 0, 800, 480},
       {531, 106, 799, 475}},
      {"a screen lower than the window: made lower, the title bar at the top",
       {708, 314, 978, 708},
       {0, 0, 1024, 300},
       {709, 20, 977, 295}},
      {"a frame as large as the area: an empty client area",
       {0, 0, 270, 394},
       {0, 0, 2, 25},
       {1, 20, 1, 20}},
  };
  for (const TFramedFitCase& c : cases) {
    const TPixelRect client = FitClientOnScreen(c.designed, kOpenboxFrame, c.available);
    EXPECT_EQ(client.left, c.expected_client.left) << c.what;
    EXPECT_EQ(client.top, c.expected_client.top) << c.what;
    EXPECT_EQ(client.right, c.expected_client.right) << c.what;
    EXPECT_EQ(client.bottom, c.expected_client.bottom) << c.what;
    // The frame round the client area is wholly on the screen.
    EXPECT_GE(client.left - kOpenboxFrame.left, c.available.left) << c.what;
    EXPECT_GE(client.top - kOpenboxFrame.top, c.available.top) << c.what;
    EXPECT_LE(client.right + kOpenboxFrame.right, c.available.right) << c.what;
    EXPECT_LE(client.bottom + kOpenboxFrame.bottom, c.available.bottom) << c.what;
  }
}

}  // namespace
}  // namespace tovrel
