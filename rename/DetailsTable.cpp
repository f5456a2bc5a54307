#include "rename/DetailsTable.h"

#include <algorithm>

#include "util/NameOrder.h"

namespace tovrel {
namespace {

bool Fills(const std::vector<TDetailColumn>& columns, TDetailColumn column) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

}  // namespace

DetailsTable::DetailsTable(TDetailRows& rows, TCodePage cp)
    : rows_(rows), cp_(cp), columns_(rows.Columns()) {}

TTextId DetailsTable::ColumnTitle(int section) const {
  switch (columns_[static_cast<std::size_t>(section)]) {
    case dcName:
      return TTextId::kDetailsName;
    case dcNewName:
      return TTextId::kDetailsNewName;
    case dcReason:
      break;
  }
  return TTextId::kDetailsReason;
}

TTextId DetailsTable::ListName() const {
  return Fills(columns_, dcNewName) ? TTextId::kDetailsOfPlan : TTextId::kDetailsOfFailures;
}

bool DetailsTable::OffersKeptOnly() const {
  return Fills(columns_, dcNewName) && Fills(columns_, dcReason);
}

void DetailsTable::SetKeptOnly(bool kept_only) {
  if (kept_only == kept_only_) return;
  kept_only_ = kept_only;
  ChooseRows();
}

void DetailsTable::SortBy(int section, bool descending) {
  const bool shown = section >= 0 && section < static_cast<int>(columns_.size());
  sort_column_ = shown ? section : -1;
  descending_ = shown && descending;
  ChooseRows();
}

void DetailsTable::ClickColumn(int section) {
  if (section < 0 || section >= static_cast<int>(columns_.size())) return;
  if (section != sort_column_) {
    SortBy(section, false);
  } else if (!descending_) {
    SortBy(section, true);
  } else {
    SortBy(-1, false);
  }
}

std::size_t DetailsTable::size() const {
  return ordered_ ? order_.size() : rows_.size();
}

const std::string& DetailsTable::Cell(std::size_t row, int section) const {
  return SourceCell(Source(row), section);
}

std::size_t DetailsTable::Source(std::size_t row) const {
  return ordered_ ? order_[row] : row;
}

const std::string& DetailsTable::SourceCell(std::size_t source, int section) const {
  if (source != cached_source_) {
    cached_row_ = rows_.Row(source);
    cached_source_ = source;
  }
  switch (columns_[static_cast<std::size_t>(section)]) {
    case dcName:
      return cached_row_.name;
    case dcNewName:
      return cached_row_.new_name;
    case dcReason:
      break;
  }
  return cached_row_.reason;
}

bool DetailsTable::Keeps(std::size_t source) {
  if (keeps_.empty()) {
    keeps_.resize(rows_.size());
    for (std::size_t i = 0; i < keeps_.size(); ++i) keeps_[i] = !rows_.Row(i).reason.empty();
  }
  return keeps_[source];
}

void DetailsTable::ChooseRows() {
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
  for (const std::size_t i : order_) AppendNameOrderKey(SourceCell(i, sort_column_), cp_, keys[i]);
  if (descending_) {
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return keys[b] < keys[a]; });
  } else {
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  }
}

}  // namespace tovrel
