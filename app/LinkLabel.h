#pragma once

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
};

}  // namespace tovrel
