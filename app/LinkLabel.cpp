#include "app/LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <cmath>

namespace tovrel {
namespace {

constexpr double kReadableContrast = 4.5;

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

double Luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                mix(from.blue(), to.blue()));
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
  FollowPalette();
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

void LinkLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) FollowPalette();
}

void LinkLabel::FollowPalette() {
  // Setting the colour is itself a change of the palette.
  if (following_palette_) return;
  following_palette_ = true;
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, ReadableLinkColour(palette.color(QPalette::Window)));
  setPalette(palette);
  following_palette_ = false;
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double x = Luminance(a);
  const double y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor ReadableLinkColour(const QColor& background) {
  const QColor blue(0, 0, 255);
  // A link stays as blue as the background lets it: the first mix towards white, or else
  // towards black, that reads well enough.
  for (const QColor& towards : {QColor(Qt::white), QColor(Qt::black)}) {
    for (int step = 0; step <= 20; ++step) {
      const QColor candidate = Mix(blue, towards, step / 20.0);
      if (ContrastRatio(candidate, background) >= kReadableContrast) return candidate;
    }
  }
  // No blue reads on this background; the text colour of most palettes does.
  return Luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace tovrel
