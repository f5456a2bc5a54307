#pragma once

#include <array>
#include <cstddef>

namespace tovrel {

// The main window's controls, in the order of its layout.
enum TControl {
  kSampleLabel,
  kSampleField,
  kBrowseButton,
  kFolderLabel,
  kFolderField,
  kExtensionLabel,
  kExtensionField,
  kModeHeading,
  kSerialRadio,
  kPrefixLabel,
  kPrefixField,
  kSuffixRadio,
  kSuffixLabel,
  kSuffixField,
  kReplaceRadio,
  kFindLabel,
  kFindField,
  kReplaceLabel,
  kReplaceField,
  kStatusLabel,
  kRenameButton,
  kHomepageLink,
  kControlCount
};

// A rectangle of the designed layout, in pixels at 96 DPI: its top-left corner and its size.
struct TLayoutRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Where one control of the main window goes. The name is the control's role, and the Qt
// window's widget of that object name is the control.
struct TControlPlace {
  TControl control;
  const char* name;
  TLayoutRect rect;
};

// The main window's place on the screen and its outer size as designed: the frame and title
// bar are part of both.
inline constexpr TLayoutRect kDesignedWindowRect = {708, 314, 270, 394};

// The controls' rectangles in the window's client area, one row per control in the order of
// TControl. Both windows make each label as large as its caption in the fonts at hand, from
// the designed top-left corner; every other control keeps its designed size.
inline constexpr std::array<TControlPlace, kControlCount> kMainWindowLayout = {{
    {kSampleLabel, "sampleLabel", {8, 13, 24, 12}},
    {kSampleField, "sampleField", {49, 9, 158, 20}},
    {kBrowseButton, "browseButton", {211, 8, 38, 23}},
    {kFolderLabel, "folderLabel", {8, 42, 24, 12}},
    {kFolderField, "folderField", {49, 39, 200, 20}},
    {kExtensionLabel, "extensionLabel", {8, 72, 36, 12}},
    {kExtensionField, "extensionField", {49, 69, 200, 20}},
    {kModeHeading, "modeHeading", {8, 112, 236, 14}},
    {kSerialRadio, "serialRadio", {8, 138, 137, 17}},
    {kPrefixLabel, "prefixLabel", {9, 159, 24, 12}},
    {kPrefixField, "prefixField", {41, 155, 208, 20}},
    {kSuffixRadio, "suffixRadio", {8, 192, 169, 17}},
    {kSuffixLabel, "suffixLabel", {9, 213, 24, 12}},
    {kSuffixField, "suffixField", {41, 209, 208, 20}},
    {kReplaceRadio, "replaceRadio", {8, 248, 153, 17}},
    {kFindLabel, "findLabel", {8, 272, 72, 12}},
    {kFindField, "findField", {88, 267, 161, 20}},
    {kReplaceLabel, "replaceLabel", {8, 296, 60, 12}},
    {kReplaceField, "replaceField", {88, 293, 161, 20}},
    {kStatusLabel, "statusLabel", {8, 343, 42, 12}},
    {kRenameButton, "renameButton", {88, 333, 75, 25}},
    {kHomepageLink, "homepageLink", {177, 344, 84, 12}},
}};

// True when `rows` hold one row for every control, each at the place of the control it
// names, so that a row can neither be missing nor lend what it holds to another control. A
// window's own table of controls is checked with it at compile time, as this one is below.
template <typename Rows>
constexpr bool EveryControlInItsPlace(const Rows& rows) {
  std::size_t place = 0;
  for (const auto& row : rows) {
    if (static_cast<std::size_t>(row.control) != place++) return false;
  }
  return place == kControlCount;
}
static_assert(EveryControlInItsPlace(kMainWindowLayout),
              "kMainWindowLayout must hold a row for every TControl, in the order of TControl");

// The designed rectangle of `control`.
constexpr const TLayoutRect& DesignedRect(TControl control) {
  return kMainWindowLayout[static_cast<std::size_t>(control)].rect;
}

}  // namespace tovrel
