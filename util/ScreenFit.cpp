#include "util/ScreenFit.h"

#include <algorithm>

namespace tovrel {

TPixelRect FitOnScreen(const TPixelRect& designed, const TPixelRect& available) {
  const long width = std::min(designed.right - designed.left, available.right - available.left);
  const long height = std::min(designed.bottom - designed.top, available.bottom - available.top);
  // A window off the right edge moves left, not to the middle.
  const long left = std::clamp(designed.left, available.left, available.right - width);
  const long top = std::clamp(designed.top, available.top, available.bottom - height);
  return TPixelRect{left, top, left + width, top + height};
}

}  // namespace tovrel
