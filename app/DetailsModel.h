#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "rename/DetailRows.h"
#include "rename/DetailsTable.h"
#include "rename/Texts.h"
#include "util/CodePage.h"

namespace tovrel {

// The rows of a box's details (the batch's plan, the files a report says were not renamed)
// as a Qt table: a column for each part of a row that the rows fill, shown in the order and
// with the filter of a DetailsTable, which asks for a row only when a view shows it.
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
  TDetailColumn column(int section) const {
    return table_.Columns()[static_cast<std::size_t>(section)];
  }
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
  QString Shown(TTextId id) const;

  const TTexts& texts_;
  TCodePage cp_;
  DetailsTable table_;
};

}  // namespace tovrel
