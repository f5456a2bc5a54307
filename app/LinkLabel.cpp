#include "app/LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "app/PaletteFollower.h"
#include "app/ReadableColour.h"

namespace tovrel {
namespace {

// What assistive technology sees of a LinkLabel: a link whose name is its text, and that
// can be pressed.
class LinkLabelAccessible : public QAccessibleWidget {
 public:
  explicit LinkLabelAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const LinkLabel*>(widget())->text().trimmed();
    }
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    if (name == pressAction()) {
      emit static_cast<LinkLabel*>(widget())->activated();
    } else {
      QAccessibleWidget::doAction(name);
    }
  }
};

QAccessibleInterface* LinkLabelInterface(const QString&, QObject* object) {
  auto* label = qobject_cast<LinkLabel*>(object);
  return label != nullptr ? new LinkLabelAccessible(label) : nullptr;
}

}  // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(LinkLabelInterface);
    return true;
  }();
  static_cast<void>(installed);
  setCursor(Qt::PointingHandCursor);
  // A tab stop, as a link in a web page is, but a click leaves the focus where the user was
  // typing.
  setFocusPolicy(Qt::TabFocus);
  new PaletteFollower(*this, [](QPalette& own, const QPalette&) {
    own.setColor(QPalette::WindowText, ReadableLinkColour(own.color(QPalette::Window)));
  });
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit activated();
  }
  QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    // A key held down opens the page once, not once for every repeat.
    if (!event->isAutoRepeat()) emit activated();
    event->accept();
    return;
  }
  QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // A label draws no focus frame of its own; the style's frame is the one that buttons and
  // fields show, and like theirs it shows when the focus came from the keyboard.
  QPainter painter(this);
  QStyleOptionFocusRect frame;
  frame.initFrom(this);
  frame.backgroundColor = palette().color(backgroundRole());
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

}  // namespace tovrel
