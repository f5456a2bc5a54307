#include "app-win/WindowPlacement.h"

#include <algorithm>

namespace tovrel {

RECT FitOnScreen(const RECT& designed, const RECT& available) {
  const LONG width = std::min(designed.right - designed.left, available.right - available.left);
  const LONG height = std::min(designed.bottom - designed.top, available.bottom - available.top);
  // Moved only as far as needed: a window off the right edge moves left, not to the middle.
  const LONG left = std::clamp(designed.left, available.left, available.right - width);
  const LONG top = std::clamp(designed.top, available.top, available.bottom - height);
  return RECT{left, top, left + width, top + height};
}

}  // namespace tovrel
