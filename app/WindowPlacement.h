#pragma once

#include <QRect>

namespace tovrel {

// Where a window whose outer rectangle (frame included) is `designed` goes on a screen
// whose free area is `available`: where it was designed when it fits; otherwise moved,
// and made smaller where it is larger than the free area, so that all of it is on the
// screen.
QRect FitOnScreen(const QRect& designed, const QRect& available);

}  // namespace tovrel
