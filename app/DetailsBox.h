#pragma once

#include <QMessageBox>
#include <QSize>

class QAbstractButton;
class QEvent;
class QResizeEvent;
class QWidget;

namespace tovrel {

class DetailsModel;
class DetailsView;

// A message box whose details are a view of the files (DetailsView) in the place of Qt's
// small text area, opened by Qt's own "Show Details..." button in the user's language.
// While the details are open the box can be resized; Qt fits a message box to its texts
// and keeps it at that size.
class DetailsBox : public QMessageBox {
 public:
  DetailsBox(QWidget* owner, Icon icon, const QString& caption, const QString& text,
             StandardButtons buttons);

  // Gives the box its details button, whose view shows `model` (none when null); `model`
  // must outlive the box. The view is made when the button is first pressed (by mouse, key
  // or assistive technology, all of which press it before they click it), before Qt shows
  // its area.
  void SetDetails(DetailsModel* model);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void MakeView();
  // After Qt has shown or hidden the details area.
  void Toggled();
  bool Open() const;
  // The size at which the open details show DetailsView::kShownRows rows.
  QSize OpenedSize() const;
  // Lets the user resize the box, which takes `size`.
  void LetResize(const QSize& size);

  DetailsModel* model_ = nullptr;
  QAbstractButton* details_button_ = nullptr;
  QWidget* area_ = nullptr;  // Qt's details area, which holds the view
  DetailsView* view_ = nullptr;
  // The size of the box while its details are open: the one it opened at, or the user's.
  QSize open_size_;
};

}  // namespace tovrel
