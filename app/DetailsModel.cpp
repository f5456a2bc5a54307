#include "app/DetailsModel.h"

#include <QByteArray>
#include <algorithm>

#include "app/TextBridge.h"
#include "util/NameOrder.h"

namespace tovrel {
namespace {

bool Fills(const std::vector<TDetailColumn>& columns, TDetailColumn column) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

}  // namespace

DetailsModel::DetailsModel(TDetailRows& rows, const TTexts& texts, TCodePage cp, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), texts_(texts), cp_(cp), columns_(rows.Columns()) {}

bool DetailsModel::OffersKeptOnly() const {
  return Fills(columns_, dcNewName) && Fills(columns_, dcReason);
}

void DetailsModel::SetKeptOnly(bool kept_only) {
  if (kept_only == kept_only_) return;
  beginResetModel();
  kept_only_ = kept_only;
  ChooseRows();
  endResetModel();
}

QString DetailsModel::TableName() const {
  return Shown(Fills(columns_, dcNewName) ? TTextId::kDetailsOfPlan : TTextId::kDetailsOfFailures);
}

QString DetailsModel::KeptOnlyText() const {
  return Shown(TTextId::kDetailsKeptOnly);
}

int DetailsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(ordered_ ? order_.size() : rows_.size());
}

int DetailsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DetailsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return QVariant();
  }
  // A view asks for many roles of each cell it paints; only these make the row.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != kBytesRole) return QVariant();
  const std::string& text = Cell(Source(index.row()), index.column());
  if (role == kBytesRole) return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
  // The tip shows a name in full where the column is too narrow for it.
  if (role == Qt::ToolTipRole && text.empty()) return QVariant();
  return Display(text, cp_);
}

QVariant DetailsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= columnCount()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  switch (column(section)) {
    case dcName:
      return Shown(TTextId::kDetailsName);
    case dcNewName:
      return Shown(TTextId::kDetailsNewName);
    case dcReason:
      return Shown(TTextId::kDetailsReason);
  }
  return QVariant();
}

void DetailsModel::sort(int column, Qt::SortOrder order) {
  if (column >= columnCount()) column = -1;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<std::size_t> kept;
  kept.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& index : before) kept.push_back(Source(index.row()));
  sort_column_ = column;
  sort_order_ = order;
  ChooseRows();
  // Every row that was shown is shown still, elsewhere.
  std::vector<int> row_of;
  if (ordered_) {
    row_of.assign(rows_.size(), -1);
    for (std::size_t row = 0; row < order_.size(); ++row) {
      row_of[order_[row]] = static_cast<int>(row);
    }
  }
  QModelIndexList after;
  after.reserve(before.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    const std::size_t source = kept[static_cast<std::size_t>(i)];
    const int row = ordered_ ? row_of[source] : static_cast<int>(source);
    after.push_back(row < 0 ? QModelIndex() : index(row, before[i].column()));
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::size_t DetailsModel::Source(int row) const {
  const auto shown = static_cast<std::size_t>(row);
  return ordered_ ? order_[shown] : shown;
}

const std::string& DetailsModel::Cell(std::size_t source, int section) const {
  if (source != cached_source_) {
    cached_row_ = rows_.Row(source);
    cached_source_ = source;
  }
  switch (column(section)) {
    case dcName:
      return cached_row_.name;
    case dcNewName:
      return cached_row_.new_name;
    case dcReason:
      break;
  }
  return cached_row_.reason;
}

QString DetailsModel::Shown(TTextId id) const {
  return Display(texts_[id], cp_);
}

bool DetailsModel::Keeps(std::size_t source) {
  if (keeps_.empty()) {
    keeps_.resize(rows_.size());
    for (std::size_t i = 0; i < keeps_.size(); ++i) keeps_[i] = !rows_.Row(i).reason.empty();
  }
  return keeps_[source];
}

void DetailsModel::ChooseRows() {
  ordered_ = kept_only_ || sort_column_ >= 0;
  order_.clear();
  if (!ordered_) return;
  order_.reserve(kept_only_ ? 0 : rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!kept_only_ || Keeps(i)) order_.push_back(i);
  }
  if (sort_column_ < 0) return;
  // Each row's key is made once, not at every comparison: a new name is planned each time
  // it is made. Rows of equal keys stay in the batch order, in either direction.
  std::vector<std::string> keys(rows_.size());
  for (const std::size_t i : order_) AppendNameOrderKey(Cell(i, sort_column_), cp_, keys[i]);
  if (sort_order_ == Qt::AscendingOrder) {
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  } else {
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return keys[b] < keys[a]; });
  }
}

}  // namespace tovrel
