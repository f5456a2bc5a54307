#include "app/DetailsModel.h"

#include <QByteArray>

#include "app/TextBridge.h"

namespace tovrel {

DetailsModel::DetailsModel(TDetailRows& rows, const TTexts& texts, TCodePage cp, QObject* parent)
    : QAbstractTableModel(parent), texts_(texts), cp_(cp), table_(rows, cp) {}

bool DetailsModel::OffersKeptOnly() const {
  return table_.OffersKeptOnly();
}

void DetailsModel::SetKeptOnly(bool kept_only) {
  beginResetModel();
  table_.SetKeptOnly(kept_only);
  endResetModel();
}

QString DetailsModel::TableName() const {
  return Shown(table_.ListName());
}

QString DetailsModel::KeptOnlyText() const {
  return Shown(TTextId::kDetailsKeptOnly);
}

int DetailsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(table_.size());
}

int DetailsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.Columns().size());
}

QVariant DetailsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return QVariant();
  }
  // A view asks for many roles of each cell it paints; only these make the row.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != kBytesRole) return QVariant();
  const std::string& text = table_.Cell(static_cast<std::size_t>(index.row()), index.column());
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
  return Shown(table_.ColumnTitle(section));
}

void DetailsModel::sort(int column, Qt::SortOrder order) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<std::size_t> kept;
  kept.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& index : before) {
    kept.push_back(table_.Source(static_cast<std::size_t>(index.row())));
  }
  table_.SortBy(column, order == Qt::DescendingOrder);
  // Every row that was shown is shown still, elsewhere.
  std::vector<int> row_of(table_.SourceSize(), -1);
  for (std::size_t row = 0; row < table_.size(); ++row) {
    row_of[table_.Source(row)] = static_cast<int>(row);
  }
  QModelIndexList after;
  after.reserve(before.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    const int row = row_of[kept[static_cast<std::size_t>(i)]];
    after.push_back(row < 0 ? QModelIndex() : index(row, before[i].column()));
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString DetailsModel::Shown(TTextId id) const {
  return Display(texts_[id], cp_);
}

}  // namespace tovrel
