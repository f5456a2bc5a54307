#pragma once

namespace tovrel {

// A rectangle of whole pixels, its right and bottom edges just outside it (as Windows keeps
// a RECT): `right - left` is its width.
struct TPixelRect {
  long left = 0;
  long top = 0;
  long right = 0;
  long bottom = 0;
};

// Where a window whose outer rectangle (frame included) is `designed` goes in a free screen
// area `available`: where it was designed when it fits; otherwise moved only as far as
// needed, and made smaller where it is larger than the free area, so that all of it is on
// the screen. Both programs place their windows with it.
TPixelRect FitOnScreen(const TPixelRect& designed, const TPixelRect& available);

}  // namespace tovrel
