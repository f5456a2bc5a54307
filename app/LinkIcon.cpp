#include "app/LinkIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <utility>

namespace tovrel {
namespace {

// Paints the base icon, then the link's mark over its lower left corner.
class LinkIconEngine : public QIconEngine {
 public:
  explicit LinkIconEngine(QIcon base) : base_(std::move(base)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    base_.paint(painter, rect, Qt::AlignCenter, mode, state);
    // Half the icon, and never so small that the arrow becomes a dot.
    const qreal side = std::max<qreal>(7.0, rect.width() * 0.5);
    const QRectF mark(rect.left(), rect.bottom() + 1 - side, side, side);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal line = std::max<qreal>(1.0, side / 8.0);
    painter->setPen(QPen(QColor(0x30, 0x30, 0x30), line * 0.75));
    painter->setBrush(QColor(0xFA, 0xFA, 0xFA));
    painter->drawRoundedRect(mark.adjusted(line / 2, line / 2, -line / 2, -line / 2), line, line);
    // An arrow from the lower left to the upper right, as the emblem of a link shows it.
    const QRectF inner = mark.adjusted(side * 0.25, side * 0.25, -side * 0.25, -side * 0.25);
    QPainterPath arrow;
    arrow.moveTo(inner.bottomLeft());
    arrow.lineTo(inner.topRight());
    arrow.moveTo(inner.left() + inner.width() * 0.3, inner.top());
    arrow.lineTo(inner.topRight());
    arrow.lineTo(inner.right(), inner.top() + inner.height() * 0.7);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(
        QPen(QColor(0x10, 0x10, 0x10), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(arrow);
    painter->restore();
  }

  // Qt's own default leaves the pixmap's background as the memory was; it starts clear here.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    QPixmap drawn(size * scale);
    drawn.setDevicePixelRatio(scale);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return drawn;
  }

  QIconEngine* clone() const override { return new LinkIconEngine(base_); }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return base_.availableSizes(mode, state);
  }

 private:
  QIcon base_;
};

}  // namespace

QIcon LinkIcon(const QIcon& base) {
  return QIcon(new LinkIconEngine(base));
}

}  // namespace tovrel
