#include "app/DetailsBox.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>

#include "app/DetailsModel.h"
#include "app/DetailsView.h"
#include "app/WindowPlacement.h"

namespace tovrel {

DetailsBox::DetailsBox(QWidget* owner, Icon icon, const QString& caption, const QString& text,
                       StandardButtons buttons)
    : QMessageBox(icon, caption, text, buttons, owner) {}

void DetailsBox::SetDetails(DetailsModel* model) {
  if (model == nullptr) return;
  model_ = model;
  // A detailed text gives the box Qt's own button and area; the view takes the text's place.
  setDetailedText(QStringLiteral(" "));
  for (QAbstractButton* button : buttons()) {
    if (buttonRole(button) != ActionRole) continue;
    details_button_ = button;
    connect(button, &QAbstractButton::pressed, this, &DetailsBox::MakeView);
    // Once Qt's own handler of the click has shown or hidden the area, and sized the box.
    connect(button, &QAbstractButton::clicked, this, &DetailsBox::Toggled, Qt::QueuedConnection);
  }
}

bool DetailsBox::event(QEvent* event) {
  const bool handled = QMessageBox::event(event);
  // Qt fits the box to its contents again at each layout request, and fixes its size there;
  // while the details are open the box keeps its own size. A window system may resize a
  // window later than asked, so the size is the one last asked for, not the one it has now.
  if (event->type() == QEvent::LayoutRequest && Open()) LetResize(open_size_);
  return handled;
}

void DetailsBox::resizeEvent(QResizeEvent* event) {
  QMessageBox::resizeEvent(event);
  // The user resized the box with its details open.
  if (Open() && minimumSize() != maximumSize()) open_size_ = size();
}

void DetailsBox::MakeView() {
  if (view_ != nullptr) return;
  auto* text = findChild<QTextEdit*>();
  if (text == nullptr || text->parentWidget() == nullptr) return;
  area_ = text->parentWidget();
  text->hide();
  view_ = new DetailsView(*model_, area_);
  area_->layout()->addWidget(view_);
  // Tab goes from the button to the view it opens.
  setTabOrder(details_button_, view_);
}

void DetailsBox::Toggled() {
  const bool open = Open();
  setSizeGripEnabled(open);
  if (!open) return;
  // Qt has fitted the box to the view's least size; it opens as large as the view asks, and
  // all of it on the screen.
  const QRect frame = frameGeometry();
  const QMargins margins = FrameMargins(*this);
  const QSize border = frame.size() - size();
  const QRect available = screen()->availableGeometry();
  const QRect client =
      FitClientOnScreen(QRect(frame.topLeft(), OpenedSize() + border), margins, available);
  open_size_ = client.size();
  LetResize(open_size_);
  move(client.left() - margins.left(), client.top() - margins.top());
}

bool DetailsBox::Open() const {
  return view_ != nullptr && !area_->isHidden();
}

QSize DetailsBox::OpenedSize() const {
  const QMargins margins = layout()->contentsMargins();
  const int width =
      std::max(size().width(), view_->sizeHint().width() + margins.left() + margins.right());
  const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                   : layout()->totalSizeHint().height();
  return QSize(width, std::max(height, size().height()));
}

void DetailsBox::LetResize(const QSize& size) {
  setMinimumSize(layout()->totalMinimumSize());
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(size.expandedTo(minimumSize()));
}

}  // namespace tovrel
