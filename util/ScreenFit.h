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

// How far a window's frame (its border and title bar) reaches beyond its client area on each
// side: nothing where no window manager frames the window.
struct TFrameMargins {
  long left = 0;
  long top = 0;
  long right = 0;
  long bottom = 0;
};

// The client area of a window whose outer rectangle, `frame` round the client area, is
// `designed` and is fitted into `available` by FitOnScreen. A window placed by its client
// area, as a Qt window is, has its frame on the screen too.
TPixelRect FitClientOnScreen(const TPixelRect& designed, const TFrameMargins& frame,
                             const TPixelRect& available);

}  // namespace tovrel
