#pragma once

#include <QObject>
#include <QPalette>
#include <functional>

class QWidget;

namespace tovrel {

// Sets colours of a widget's palette from the palette it inherits, now and whenever that
// changes (a dark desktop palette, a palette set on the window), so that a colour chosen for
// one palette cannot make a text unreadable on another.
class PaletteFollower : public QObject {
 public:
  // Sets in `own`, the widget's palette, the colours that follow `inherited`, the palette
  // the widget would have without colours of its own.
  using Recolour = std::function<void(QPalette& own, const QPalette& inherited)>;

  // Follows the palette of `widget`, which owns the follower.
  PaletteFollower(QWidget& widget, Recolour recolour);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow();

  QWidget& widget_;
  Recolour recolour_;
  bool following_ = false;
};

}  // namespace tovrel
