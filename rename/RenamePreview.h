#pragma once

#include <cstddef>
#include <cstdint>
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
// Whether a file keeps its name depends on every file before it, so the first row asked for
// finds it for all of them, in one pass over the plan with one reading of the folder; from
// then on each row is made when it is asked for, in any order. Nothing is asked of the
// folder before that: a question merely answered costs nothing more.
class TRenamePreview : public TDetailRows {
 public:
  // `plan`, `folder` and `texts` must outlive the preview.
  TRenamePreview(const TBatchPlan& plan, Folder& folder, const TTexts& texts);

  std::vector<TDetailColumn> Columns() const override;
  std::size_t size() const override { return plan_.size(); }
  TDetailRow Row(std::size_t i) override;

 private:
  // Finds, for every file of the plan, whether it is renamed or why it keeps its name.
  void FindReasons();

  const TBatchPlan& plan_;
  Folder& folder_;
  const TTexts& texts_;
  // The TSkipReason of each file, once found; a byte a file.
  std::vector<std::uint8_t> reasons_;
};

}  // namespace tovrel
