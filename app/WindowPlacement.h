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

// Puts the shown window `window` where its outer rectangle is `designed`, fitted by
// FitClientOnScreen with its frame as now known on the free area of its screen: all of it,
// frame included, is then on the screen.
void FitWindowOnScreen(QWidget& window, const QRect& designed);

// Puts the shown window `window`, whose frame the window manager has drawn, where its outer
// rectangle is `designed`, fitted by FitOnScreen on the free area of its screen: all of it,
// frame included, is then on the screen. Both the main window and the open dialog go there.
void FitWindowOnScreen(QWidget& window, const QRect& designed);

}  // namespace tovrel
