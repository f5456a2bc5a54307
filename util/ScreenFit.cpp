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

TPixelRect FitClientOnScreen(const TPixelRect& designed, const TFrameMargins& frame,
                             const TPixelRect& available) {
  const TPixelRect outer = FitOnScreen(designed, available);
  const long left = outer.left + frame.left;
  const long top = outer.top + frame.top;
  // A frame wider than the whole area leaves an empty client area, never a negative one.
  return TPixelRect{left, top, std::max(left, outer.right - frame.right),
                    std::max(top, outer.bottom - frame.bottom)};
}

}  // namespace tovrel
