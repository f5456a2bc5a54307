#pragma once

#include <QRect>

class QWidget;

namespace tovrel {

// Where a window whose outer rectangle (frame included) is `designed` goes on a screen
// whose free area is `available`: where it was designed when it fits; otherwise moved,
// and made smaller where it is larger than the free area, so that all of it is on the
// screen.
QRect FitOnScreen(const QRect& designed, const QRect& available);

// Puts the shown window `window`, whose frame the window manager has drawn, where its outer
// rectangle is `designed`, fitted by FitOnScreen on the free area of its screen: all of it,
// frame included, is then on the screen. Both the main window and the open dialog go there.
void FitWindowOnScreen(QWidget& window, const QRect& designed);

}  // namespace tovrel
