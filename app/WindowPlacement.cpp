#include "app/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include "util/ScreenFit.h"

namespace tovrel {
namespace {

TPixelRect PixelRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace

QRect FitOnScreen(const QRect& designed, const QRect& available) {
  const TPixelRect fitted = FitOnScreen(PixelRect(designed), PixelRect(available));
  return QRect(static_cast<int>(fitted.left), static_cast<int>(fitted.top),
               static_cast<int>(fitted.right - fitted.left),
               static_cast<int>(fitted.bottom - fitted.top));
}

void FitWindowOnScreen(QWidget& window, const QRect& designed) {
  // A window's position is that of its frame, its size that of what the frame holds.
  const QSize frame = window.frameGeometry().size() - window.size();
  const QRect placed = FitOnScreen(designed, window.screen()->availableGeometry());
  window.move(placed.topLeft());
  window.resize(placed.size() - frame);
}

}  // namespace tovrel
