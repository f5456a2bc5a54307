#pragma once

#include <windows.h>

namespace tovrel {

// Where a window whose outer rectangle (frame included) is `designed` goes in a work area
// `available`: where it was designed when it fits; otherwise moved, and made smaller where
// it is larger than the work area, so that all of it is on the screen.
RECT FitOnScreen(const RECT& designed, const RECT& available);

}  // namespace tovrel
