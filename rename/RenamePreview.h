#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rename/BatchPlan.h"
#include "rename/DetailRows.h"
#include "rename/FileSystem.h"
#include "rename/Texts.h"

namespace tovrel {

// The question's details: what the batch of `plan` will do with each listed file of
// `folder`, in batch order: its new name, or why it keeps its name. A new name counts as
// taken where the folder holds it and no file before gives it up, or where a file before
// takes it: what Yes does, unless a file changes in the meantime.
//
// Whether a file keeps its name depends on every file before it, so a row asked for is
// found with every row before it, once; from then on each row is made when it is asked for,
// in any order. The first rows, which a view shows when it opens, look up each new name in
// the folder; a row past them (the view scrolled to its end, sorted, or filtered) reads the
// whole folder once instead, which costs as much as some thousands of lookups. Nothing is
// asked of the folder before a row is: a question merely answered costs nothing more.
class TRenamePreview : public TDetailRows {
 public:
  // How many rows are found with a lookup of each new name, at the most.
  static constexpr std::size_t kLookedUpRows = 1000;

  // `plan`, `folder` and `texts` must outlive the preview. `looked_up_rows`: how many rows
  // are found with lookups before the folder is read.
  TRenamePreview(const TBatchPlan& plan, Folder& folder, const TTexts& texts,
                 std::size_t looked_up_rows = kLookedUpRows);
  ~TRenamePreview() override;

  std::vector<TDetailColumn> Columns() const override;
  std::size_t size() const override { return plan_.size(); }
  TDetailRow Row(std::size_t i) override;

 private:
  class TNameFates;

  // Finds, for every file up to `i`, whether it is renamed or why it keeps its name.
  void FindReasonsUpTo(std::size_t i);

  const TBatchPlan& plan_;
  Folder& folder_;
  const TTexts& texts_;
  std::size_t looked_up_rows_;
  // What the files found so far have done to the names, until every file is found.
  std::unique_ptr<TNameFates> fates_;
  // The TSkipReason of each file found, from the first; a byte a file.
  std::vector<std::uint8_t> reasons_;
};

}  // namespace tovrel
