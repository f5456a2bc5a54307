#pragma once

#include <windows.h>

#include "util/MainWindowLayout.h"

namespace tovrel {

// The dots per inch that the layout was designed at: at this DPI every pixel is as designed.
inline constexpr UINT kDesignedDpi = USER_DEFAULT_SCREEN_DPI;

// A designed length or coordinate at `dpi`, rounded to the nearest pixel, halves away from
// zero, as MulDiv rounds.
int ScaleToDpi(int designed, UINT dpi);

// A designed rectangle at `dpi`. Its edges are scaled, not its size, so that controls that
// meet or line up in the design still do at any DPI; the size is then within a pixel of the
// designed size scaled.
TLayoutRect ScaleToDpi(const TLayoutRect& designed, UINT dpi);
RECT ScaleToDpi(const RECT& designed, UINT dpi);

// The DPI that `window` is drawn at: its monitor's where the system scales windows per
// monitor (GetDpiForWindow, from Windows 10 version 1607), otherwise the system's.
UINT DpiOfWindow(HWND window);

// The outer rectangle of a window whose client area is `client`, at `dpi`: the frame as the
// system draws it at that DPI where it can tell (AdjustWindowRectExForDpi), otherwise at the
// system's DPI.
RECT FrameAround(const RECT& client, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace tovrel
