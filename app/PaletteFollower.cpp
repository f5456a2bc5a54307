#include "app/PaletteFollower.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace tovrel {

PaletteFollower::PaletteFollower(QWidget& widget, Recolour recolour)
    : QObject(&widget), widget_(widget), recolour_(std::move(recolour)) {
  widget_.installEventFilter(this);
  Follow();
}

bool PaletteFollower::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &widget_ && event->type() == QEvent::PaletteChange) Follow();
  return QObject::eventFilter(watched, event);
}

void PaletteFollower::Follow() {
  // Setting the colours is itself a change of the palette.
  if (following_) return;
  following_ = true;
  const QWidget* parent = widget_.parentWidget();
  const QPalette inherited = parent != nullptr && !widget_.isWindow()
                                 ? parent->palette()
                                 : QApplication::palette(&widget_);
  QPalette own = widget_.palette();
  recolour_(own, inherited);
  widget_.setPalette(own);
  following_ = false;
}

}  // namespace tovrel
