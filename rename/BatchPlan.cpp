#include "rename/BatchPlan.h"

namespace tovrel {

TBatchPlan::TBatchPlan(TRenameMode mode, const TRenameInputs& inputs, const TFileNameList& list,
                       const TNameRules& rules, TCodePage cp)
    : mode_(mode),
      inputs_(inputs),
      list_(list),
      rules_(rules),
      cp_(cp),
      width_(SerialWidth(list.size())) {}

TPlannedFile TBatchPlan::At(std::size_t i) const {
  return PlanFile(mode_, inputs_, list_[i], static_cast<int>(i + 1), width_, rules_, cp_);
}

}  // namespace tovrel
