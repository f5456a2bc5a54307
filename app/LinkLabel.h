#pragma once

#include <QColor>
#include <QLabel>

namespace tovrel {

// A label that works as a web link: a left click activates it, and so do Enter and Space
// when the keyboard has brought it the focus (Tab reaches it, and a frame shows it has the
// focus); assistive technology sees a link with a press action, and its text keeps a
// readable contrast with the window's colour whatever the palette.
class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(QWidget* parent = nullptr);

 signals:
  void activated();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FollowPalette();

  bool following_palette_ = false;
};

// The WCAG contrast ratio of two colours, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// Blue, the colour of a link, where it has a contrast of at least 4.5:1 against
// `background`; otherwise the blue nearest to it, lighter on a dark background and darker
// on a mid-grey one, that has.
QColor ReadableLinkColour(const QColor& background);

}  // namespace tovrel
