#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "rename/DetailRows.h"
#include "rename/Texts.h"
#include "util/CodePage.h"

namespace tovrel {

// The rows of a box's details as a list shows them: the Linux program's DetailsModel and
// the Windows program's details dialog both show them so. It keeps no row: each is asked of
// the rows when the list shows it, so that the details of 100,000 files open as fast as
// those of ten. The batch order is shown until a column is sorted; a sort makes each row's
// key once and orders the rows' numbers, and the list can show only the files that keep
// their names.
class DetailsTable {
 public:
  // The rows `rows`, their texts in the code page `cp`; `rows` must outlive the table.
  // Nothing is asked of the rows but which columns they fill.
  DetailsTable(TDetailRows& rows, TCodePage cp);

  const std::vector<TDetailColumn>& Columns() const { return columns_; }
  // The title of the shown column `section`, and the list's name for assistive technology:
  // the batch's plan, or the files a report says were not renamed.
  TTextId ColumnTitle(int section) const;
  TTextId ListName() const;
  // Whether the rows tell of each file whether it keeps its name and whether it gets a new
  // one, so that the list can show the files that keep their names alone.
  bool OffersKeptOnly() const;
  // Shows only the files that keep their names (`kept_only`), or every file, in the order
  // of the sorted column.
  void SetKeptOnly(bool kept_only);

  // Sorts by the shown column `section` in name order, or in the other direction; any other
  // section (-1: none) shows the batch order.
  void SortBy(int section, bool descending);
  // A click on the title of the shown column `section`: the first sorts by it in name order,
  // the second in the other direction, the third goes back to the batch order. A click on
  // another column starts again at its first.
  void ClickColumn(int section);
  // The sorted column (-1: none, the batch order) and its direction.
  int SortColumn() const { return sort_column_; }
  bool Descending() const { return descending_; }

  // The number of rows shown.
  std::size_t size() const;
  // The number of the rows, shown or not.
  std::size_t SourceSize() const { return rows_.size(); }
  // The text of the shown row `row` in the shown column `section`: bytes of the code page.
  const std::string& Cell(std::size_t row, int section) const;
  // The row of the rows that the shown row `row` is.
  std::size_t Source(std::size_t row) const;

 private:
  const std::string& SourceCell(std::size_t source, int section) const;
  bool Keeps(std::size_t source);
  // Chooses the shown rows, in their order, from the filter and the sorted column.
  void ChooseRows();

  TDetailRows& rows_;
  TCodePage cp_;
  std::vector<TDetailColumn> columns_;
  int sort_column_ = -1;
  bool descending_ = false;
  bool kept_only_ = false;
  // Whether order_ holds the shown rows; otherwise every row is shown, in the batch order,
  // and a question merely answered makes no list of 100,000 numbers.
  bool ordered_ = false;
  std::vector<std::size_t> order_;
  // Whether each source row keeps its name, once the filter has asked.
  std::vector<bool> keeps_;
  // The last row asked for: the list asks for a row's cells one after the other.
  mutable std::size_t cached_source_ = static_cast<std::size_t>(-1);
  mutable TDetailRow cached_row_;
};

}  // namespace tovrel
