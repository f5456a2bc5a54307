#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace tovrel {

// The WCAG contrast ratio of two colours, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// Whether `text` has a contrast of at least 4.5:1 against `background`, WCAG's bound for
// text of this size.
bool ReadsWell(const QColor& text, const QColor& background);

// Blue, the colour of a link, where it has a contrast of at least 4.5:1 against
// `background`; otherwise the blue nearest to it, lighter on a dark background and darker
// on a mid-grey one, that has.
QColor ReadableLinkColour(const QColor& background);

// Keeps the colour that `widget`'s own palette gives `text` now, its designed colour, where
// it reads well on the widget's `background`, in the active and the inactive window; where
// it does not, whatever palette the widget inherits now or later, the text takes that
// palette's colour for it.
void KeepDesignedColourReadable(QWidget& widget, QPalette::ColorRole text,
                                QPalette::ColorRole background);

}  // namespace tovrel
