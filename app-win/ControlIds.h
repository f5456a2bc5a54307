#pragma once

#include "util/MainWindowLayout.h"

namespace tovrel {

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
