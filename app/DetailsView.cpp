#include "app/DetailsView.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DetailsModel.h"

namespace tovrel {
namespace {

// The width of a column of names, in average characters: a camera's names and more.
constexpr int kNameCharacters = 26;
// The least width of the view, in average characters.
constexpr int kFewestCharacters = 36;

// A table whose rows are files: Home and End go to the first and the last file, as in a
// list, where a table's own go to the first and the last cell of the row.
class FileTable : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
  }
};

}  // namespace

DetailsView::DetailsView(DetailsModel& model, QWidget* parent)
    : QWidget(parent), table_(new FileTable(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (model.OffersKeptOnly()) {
    kept_only_ = new QCheckBox(model.KeptOnlyText(), this);
    kept_only_->setObjectName(QStringLiteral("keptOnlyBox"));
    connect(kept_only_, &QCheckBox::toggled, &model, &DetailsModel::SetKeptOnly);
    layout->addWidget(kept_only_);
  }
  table_->setObjectName(QStringLiteral("detailsTable"));
  table_->setAccessibleName(model.TableName());
  table_->setModel(&model);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the table for the box's buttons, as it leaves every other control.
  table_->setTabKeyNavigation(false);
  table_->setWordWrap(false);
  // A name's end holds its extension and its number, which matter as much as its start.
  table_->setTextElideMode(Qt::ElideMiddle);
  table_->setAlternatingRowColors(true);
  table_->setCornerButtonEnabled(false);
  // Each row is one line high and no row is measured: the view asks only for the rows it
  // shows, also of 100,000.
  QHeaderView* rows = table_->verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(fontMetrics().height() + 6);
  QHeaderView* columns = table_->horizontalHeader();
  columns->setStretchLastSection(true);
  for (int section = 0; section + 1 < model.columnCount(); ++section) {
    columns->resizeSection(section, fontMetrics().averageCharWidth() * kNameCharacters);
  }
  // The batch order until a column's title is clicked, and again after its third click.
  columns->setSortIndicatorClearable(true);
  columns->setSortIndicator(-1, Qt::AscendingOrder);
  table_->setSortingEnabled(true);
  layout->addWidget(table_, 1);
  // Tab goes from the filter to the table, and reaches the view at the filter.
  if (kept_only_ != nullptr) setTabOrder(kept_only_, table_);
  setFocusProxy(kept_only_ != nullptr ? static_cast<QWidget*>(kept_only_) : table_);
}

QSize DetailsView::sizeHint() const {
  const QHeaderView* columns = table_->horizontalHeader();
  int width = 2 * table_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int section = 0; section + 1 < columns->count(); ++section) {
    width += columns->sectionSize(section);
  }
  width += fontMetrics().averageCharWidth() * kNameCharacters;
  return QSize(width, HeightFor(std::clamp(table_->model()->rowCount(), kFewestRows, kShownRows)));
}

QSize DetailsView::minimumSizeHint() const {
  return QSize(fontMetrics().averageCharWidth() * kFewestCharacters, HeightFor(kFewestRows));
}

int DetailsView::HeightFor(int rows) const {
  int height = table_->horizontalHeader()->sizeHint().height() +
               rows * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth();
  if (kept_only_ != nullptr) height += kept_only_->sizeHint().height() + layout()->spacing();
  return height;
}

}  // namespace tovrel
