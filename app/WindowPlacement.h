#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace tovrel {

// The client area of a window whose outer rectangle, `frame` round the client area, is
// `designed`: where it was designed when it fits the screen's free area `available`;
// otherwise moved, and made smaller where it is larger than the free area, so that all of
// it, frame included, is on the screen.
QRect FitClientOnScreen(const QRect& designed, const QMargins& frame, const QRect& available);

// How far the frame that the window manager gives `window` reaches beyond its client area on
// each side: nothing before the window is framed, or where no window manager frames it.
QMargins FrameMargins(const QWidget& window);

}  // namespace tovrel
