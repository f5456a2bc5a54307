#pragma once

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

// Far from IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc in a field.
inline constexpr int kFirstControlId = 1000;

// A control's id: kFirstControlId plus its place in TControl, so that a program driving the
// window finds each control with GetDlgItem.
constexpr int ControlId(TControl control) {
  return kFirstControlId + control;
}

// The main window's class name.
inline constexpr char kMainWindowClass[] = "TovrelMainWindow";

}  // namespace tovrel
