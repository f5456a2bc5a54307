#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "rename/DetailRows.h"

namespace tovrel::testing {

// Rows of a box's details, given in full, that count how often they are asked for a row.
class TCountedRows : public TDetailRows {
 public:
  TCountedRows(std::vector<TDetailColumn> columns, std::vector<TDetailRow> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}
  int asked = 0;

  std::vector<TDetailColumn> Columns() const override { return columns_; }
  std::size_t size() const override { return rows_.size(); }
  TDetailRow Row(std::size_t i) override {
    ++asked;
    return rows_[i];
  }

 private:
  std::vector<TDetailColumn> columns_;
  std::vector<TDetailRow> rows_;
};

}  // namespace tovrel::testing
