#include "app/WindowPlacement.h"

#include <algorithm>

namespace tovrel {

QRect FitOnScreen(const QRect& designed, const QRect& available) {
  QRect fitted(designed.topLeft(), designed.size().boundedTo(available.size()));
  // Moved only as far as needed: a window off the right edge moves left, not to the middle.
  fitted.moveLeft(
      std::clamp(fitted.left(), available.left(), available.right() - fitted.width() + 1));
  fitted.moveTop(
      std::clamp(fitted.top(), available.top(), available.bottom() - fitted.height() + 1));
  return fitted;
}

}  // namespace tovrel
