#pragma once

#include <QSize>
#include <QWidget>

class QCheckBox;
class QTableView;

namespace tovrel {

class DetailsModel;

// What a box shows as its details: a table of the files of `model`, one row a file, that
// the keyboard reaches (Tab) and scrolls (the arrow keys, Page Up and Page Down, Home and
// End), that sorts by a click on a column's title (a third click goes back to the batch
// order) and that assistive technology reads with its columns' titles; and, where the rows
// tell which files keep their names, a check box that shows those alone.
class DetailsView : public QWidget {
  Q_OBJECT

 public:
  // How many rows the view shows when it opens (fewer when there are fewer), and at the
  // least.
  static constexpr int kShownRows = 20;
  static constexpr int kFewestRows = 5;

  // `model` must outlive the view.
  explicit DetailsView(DetailsModel& model, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  // The view's height with `rows` rows of the table.
  int HeightFor(int rows) const;

  QTableView* table_;
  QCheckBox* kept_only_ = nullptr;
};

}  // namespace tovrel
