#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "rename/DetailRows.h"
#include "rename/Texts.h"
#include "util/CodePage.h"

namespace tovrel {

// The rows of a box's details (the batch's plan, the files a report says were not renamed)
// as a table: a column for each part of a row that the rows fill. It keeps no row: each is
// asked of the rows when a view shows it, so that the details of 100,000 files open as fast
// as those of ten. The batch order is shown until a column is sorted; a sort makes each
// row's key once and orders the rows' numbers, and can show only the files that keep their
// names.
class DetailsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // What a cell holds beside what it shows.
  enum Role {
    // The exact bytes of the cell's text, a QByteArray. The shown text is for the eye: bytes
    // that do not decode show as \xHH, and it is never read back as the bytes.
    kBytesRole = Qt::UserRole + 1,
  };

  // The rows `rows`, their texts in the code page `cp`, titled with `texts`; both must
  // outlive the model. Nothing is asked of the rows but which columns they fill.
  DetailsModel(TDetailRows& rows, const TTexts& texts, TCodePage cp, QObject* parent = nullptr);

  // What the shown column `section` holds.
  TDetailColumn column(int section) const { return columns_[static_cast<std::size_t>(section)]; }
  // Whether the rows tell of each file whether it keeps its name and whether it gets a new
  // one, so that a view can show the files that keep their names alone.
  bool OffersKeptOnly() const;
  // Shows only the files that keep their names (`kept_only`), or every file, in the order
  // of the sorted column.
  void SetKeptOnly(bool kept_only);
  // What a view of the model is named for assistive technology, and the text of its filter.
  QString TableName() const;
  QString KeptOnlyText() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Sorts by the shown column `column`; any other column (-1: none) shows the batch order.
  void sort(int column, Qt::SortOrder order) override;

 private:
  // The row of the rows that the shown row `row` is.
  std::size_t Source(int row) const;
  // The text of the source row `source` in the shown column `section`.
  const std::string& Cell(std::size_t source, int section) const;
  QString Shown(TTextId id) const;
  bool Keeps(std::size_t source);
  // Chooses the shown rows, in their order, from the filter and the sorted column.
  void ChooseRows();

  TDetailRows& rows_;
  const TTexts& texts_;
  TCodePage cp_;
  std::vector<TDetailColumn> columns_;
  int sort_column_ = -1;
  Qt::SortOrder sort_order_ = Qt::AscendingOrder;
  bool kept_only_ = false;
  // Whether order_ holds the shown rows; otherwise every row is shown, in the batch order,
  // and a question merely answered makes no list of 100,000 numbers.
  bool ordered_ = false;
  std::vector<std::size_t> order_;
  // Whether each source row keeps its name, once the filter has asked.
  std::vector<bool> keeps_;
  // The last row asked for: a view asks for a row's cells one after the other.
  mutable std::size_t cached_source_ = static_cast<std::size_t>(-1);
  mutable TDetailRow cached_row_;
};

}  // namespace tovrel
