// The designed layout at another DPI: each edge scaled and rounded to the nearest pixel, so
// that a control is within a pixel of its designed size scaled, and controls that meet in the
// design still meet.

#include <gtest/gtest.h>

#include <cmath>

#include "app-win/DpiScaling.h"
#include "tests/support/CaseName.h"

namespace tovrel {
namespace {

struct ScalingCase {
  const char* what;
  TLayoutRect designed;
  UINT dpi;
  TLayoutRect expected;
};

class ScaleToDpiTest : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(ScaleToDpiTest, ScalesTheEdges) {
  const ScalingCase& row = GetParam();
  const TLayoutRect scaled = ScaleToDpi(row.designed, row.dpi);
  EXPECT_EQ(scaled.left, row.expected.left);
  EXPECT_EQ(scaled.top, row.expected.top);
  EXPECT_EQ(scaled.width, row.expected.width);
  EXPECT_EQ(scaled.height, row.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ScaleToDpiTest,
    ::testing::Values(
        ScalingCase{
            "the Rename button as designed at 96 DPI", {88, 333, 75, 25}, 96, {88, 333, 75, 25}},
        // 88..163 and 333..358 become 132..244.5 and 499.5..537: halves round up.
        ScalingCase{"the Rename button at 144 DPI", {88, 333, 75, 25}, 144, {132, 500, 113, 37}},
        ScalingCase{"the Rename button at 192 DPI", {88, 333, 75, 25}, 192, {176, 666, 150, 50}},
        // 8..32 and 13..25 become 10..40 and 16.25..31.25.
        ScalingCase{"the sample label at 120 DPI", {8, 13, 24, 12}, 120, {10, 16, 30, 15}},
        // 9..33 and 159..171 become 15.75..57.75 and 278.25..299.25 at 175 per cent.
        ScalingCase{"the prefix label at 168 DPI", {9, 159, 24, 12}, 168, {16, 278, 42, 21}},
        // A window on a monitor left of the main one: -1001..-731 becomes -1501.5..-1096.5,
        // each rounded away from zero as MulDiv rounds.
        ScalingCase{"a window left of the main monitor at 144 DPI",
                    {-1001, -3, 270, 394},
                    144,
                    {-1502, -5, 405, 592}}),
    testing::CaseName());

// Every control of the layout at the DPIs of Windows' scale settings from 100 to 300 per
// cent: its size is within a pixel of its designed size scaled, and the controls that meet
// side by side in the design (the sample field and the Browse button do not, by 4 pixels)
// keep their distance scaled, within a pixel.
TEST(ScaleToDpiTest, EveryControlWithinAPixelOfItsScaledSize) {
  for (UINT dpi = 96; dpi <= 288; dpi += 24) {
    const double scale = dpi / 96.0;
    for (const TControlPlace& place : kMainWindowLayout) {
      SCOPED_TRACE(std::string(place.name) + " at " + std::to_string(dpi) + " DPI");
      const TLayoutRect scaled = ScaleToDpi(place.rect, dpi);
      EXPECT_LE(std::abs(scaled.left - place.rect.left * scale), 0.5);
      EXPECT_LE(std::abs(scaled.top - place.rect.top * scale), 0.5);
      EXPECT_LT(std::abs(scaled.width - place.rect.width * scale), 1.0);
      EXPECT_LT(std::abs(scaled.height - place.rect.height * scale), 1.0);
    }
    const TLayoutRect field = ScaleToDpi(DesignedRect(kSampleField), dpi);
    const TLayoutRect browse = ScaleToDpi(DesignedRect(kBrowseButton), dpi);
    EXPECT_LT(std::abs(browse.left - (field.left + field.width) - 4 * scale), 1.0) << dpi;
  }
}

}  // namespace
}  // namespace tovrel
