#pragma once

#include <cstddef>
#include <string>

#include "rename/FileSystem.h"
#include "rename/ListFilesByExt.h"
#include "rename/RenamePlan.h"
#include "rename/Texts.h"
#include "util/CodePage.h"

namespace tovrel {

// The question's details: what the batch will do with each listed file of `folder`, in
// batch order, one line a file, "old → new" or "old（why it keeps its name）"; at most
// `max_lines` lines, then "… 另有 N 个" for the rest. It is the run's own plan (PlanFile),
// and a new name counts as taken where the folder holds it and no file before gives it up,
// or where a file before takes it: what Yes does, unless a file changes in the meantime.
std::string PreviewText(TRenameMode mode, const TRenameInputs& inputs, const TFileNameList& list,
                        Folder& folder, const TTexts& texts, TCodePage cp,
                        std::size_t max_lines = 1000);

}  // namespace tovrel
