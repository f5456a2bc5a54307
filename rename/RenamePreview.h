#pragma once

#include <cstddef>
#include <string>

#include "rename/BatchPlan.h"
#include "rename/FileSystem.h"
#include "rename/Texts.h"

namespace tovrel {

// The question's details: what the batch of `plan` will do with each listed file of
// `folder`, in batch order, one line a file, "old → new" or "old（why it keeps its name）";
// at most `max_lines` lines, then "… 另有 N 个" for the rest. A new name counts as taken
// where the folder holds it and no file before gives it up, or where a file before takes
// it: what Yes does, unless a file changes in the meantime.
std::string PreviewText(const TBatchPlan& plan, Folder& folder, const TTexts& texts,
                        std::size_t max_lines = 1000);

}  // namespace tovrel
