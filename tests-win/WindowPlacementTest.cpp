// Where the main window opens: at its designed place when it fits the work area, otherwise
// moved, and made smaller where it must be, until all of it is in the work area.

#include <gtest/gtest.h>
#include <windows.h>

#include "app-win/WindowPlacement.h"
#include "tests/support/CaseName.h"

namespace tovrel {
namespace {

struct PlacementCase {
  const char* what;
  RECT designed;
  RECT available;
  RECT expected;
};

class FitOnScreenTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FitOnScreenTest, KeepsTheWindowInTheWorkArea) {
  const PlacementCase& row = GetParam();
  const RECT placed = FitOnScreen(row.designed, row.available);
  EXPECT_EQ(placed.left, row.expected.left);
  EXPECT_EQ(placed.top, row.expected.top);
  EXPECT_EQ(placed.right, row.expected.right);
  EXPECT_EQ(placed.bottom, row.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FitOnScreenTest,
    ::testing::Values(
        PlacementCase{"fits", {708, 314, 978, 708}, {0, 0, 1280, 1024}, {708, 314, 978, 708}},
        PlacementCase{"exactly fits", {0, 0, 270, 394}, {0, 0, 270, 394}, {0, 0, 270, 394}},
        PlacementCase{"off the right and bottom edges: moved only as far as needed",
                      {708, 314, 978, 708},
                      {0, 0, 800, 600},
                      {530, 206, 800, 600}},
        PlacementCase{"a task bar on top and at the left: moved below and beside it",
                      {0, 0, 270, 394},
                      {60, 40, 1280, 1024},
                      {60, 40, 330, 434}},
        PlacementCase{"a work area lower than the window: made as low as it",
                      {708, 314, 978, 708},
                      {0, 0, 1024, 300},
                      {708, 0, 978, 300}},
        PlacementCase{"a work area smaller both ways",
                      {708, 314, 978, 708},
                      {10, 20, 210, 320},
                      {10, 20, 210, 320}},
        PlacementCase{"a second monitor left of the first",
                      {-900, 314, -630, 708},
                      {-1280, 0, 0, 1024},
                      {-900, 314, -630, 708}}),
    testing::CaseName());

}  // namespace
}  // namespace tovrel
