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

QRect FitClientOnScreen(const QRect& designed, const QMargins& frame, const QRect& available) {
  const TPixelRect fitted = FitClientOnScreen(
      PixelRect(designed), TFrameMargins{frame.left(), frame.top(), frame.right(), frame.bottom()},
      PixelRect(available));
  return QRect(static_cast<int>(fitted.left), static_cast<int>(fitted.top),
               static_cast<int>(fitted.right - fitted.left),
               static_cast<int>(fitted.bottom - fitted.top));
}

QMargins FrameMargins(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect client = window.geometry();
  return QMargins(client.left() - outer.left(), client.top() - outer.top(),
                  outer.right() - client.right(), outer.bottom() - client.bottom());
}

void FitWindowOnScreen(QWidget& window, const QRect& designed) {
  // A window's position is that of its frame, its size that of what the frame holds.
  const QMargins frame = FrameMargins(window);
  const QRect client = FitClientOnScreen(designed, frame, window.screen()->availableGeometry());
  window.move(client.left() - frame.left(), client.top() - frame.top());
  window.resize(client.size());
}

}  // namespace tovrel
