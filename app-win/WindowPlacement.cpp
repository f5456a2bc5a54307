#include "app-win/WindowPlacement.h"

#include "util/ScreenFit.h"

namespace tovrel {

RECT FitOnScreen(const RECT& designed, const RECT& available) {
  const TPixelRect fitted =
      FitOnScreen(TPixelRect{designed.left, designed.top, designed.right, designed.bottom},
                  TPixelRect{available.left, available.top, available.right, available.bottom});
  return RECT{fitted.left, fitted.top, fitted.right, fitted.bottom};
}

}  // namespace tovrel
