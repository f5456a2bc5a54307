#pragma once

#include <cstddef>
#include <string_view>

#include "rename/ListFilesByExt.h"
#include "rename/RenameMode.h"
#include "rename/RenamePlan.h"
#include "util/CodePage.h"
#include "util/NameRules.h"

namespace tovrel {

// The plan of one batch: what it does with each listed file, in batch order. The question's
// details and the run read this one plan, so that what the user is shown is what Yes does.
// A file's plan is made when it is asked for: a question merely answered costs nothing more,
// and a batch of a million files keeps no second list of names.
class TBatchPlan {
 public:
  // `inputs` and `list` must outlive the plan. `rules` are those of the file system of the
  // batch's folder; the plan keeps a copy, so that each file's plan reads them directly.
  TBatchPlan(TRenameMode mode, const TRenameInputs& inputs, const TFileNameList& list,
             const TNameRules& rules, TCodePage cp);

  std::size_t size() const { return list_.size(); }
  TRenameMode mode() const { return mode_; }
  TCodePage code_page() const { return cp_; }
  // The name the listed file `i` (from 0) has.
  std::string_view name(std::size_t i) const { return list_[i]; }
  // What the batch does with the file `i`: serial number i + 1, as wide as the batch's count.
  TPlannedFile At(std::size_t i) const;

 private:
  TRenameMode mode_;
  const TRenameInputs& inputs_;
  const TFileNameList& list_;
  TNameRules rules_;
  TCodePage cp_;
  int width_;
};

}  // namespace tovrel
