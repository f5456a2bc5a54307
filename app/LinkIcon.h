#pragma once

#include <QIcon>

namespace tovrel {

// `base` with the mark of a symbolic link in its lower left corner, a small arrow on a light
// square, as file managers mark links. It is drawn at whatever size the icon is shown, so
// that the mark stays sharp at every scale factor.
QIcon LinkIcon(const QIcon& base);

}  // namespace tovrel
