#pragma once

namespace tovrel {

// The main window's controls, in the order of its layout.
enum TControl {
  kLabel4,
  kEdtFile,
  kButton2,
  kLabel1,
  kEdit1,
  kLabel3,
  kEdit2,
  kLabel6,
  kRadioButton1,
  kLabel2,
  kEdtHead,
  kRadioButton2,
  kLabel5,
  kEdtTail,
  kRadioButton3,
  kLabel7,
  kEdtFind,
  kLabel8,
  kEdtReplace,
  kLblTips,
  kButton1,
  kLabel9,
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
inline constexpr char kMainWindowClass[] = "TForm1";

}  // namespace tovrel
