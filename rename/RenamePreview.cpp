#include "rename/RenamePreview.h"

#include <algorithm>
#include <map>

#include "util/TextCase.h"

namespace tovrel {
namespace {

TTextId ReasonText(TSkipReason reason) {
  switch (reason) {
    case srHasPrefix:
      return TTextId::kKeptHasPrefix;
    case srHasSuffix:
      return TTextId::kKeptHasSuffix;
    case srNameTaken:
      return TTextId::kKeptNameTaken;
    case srCaseTwin:
      return TTextId::kKeptCaseTwin;
    case srNotAllowed:
      return TTextId::kKeptNotAllowed;
    case srNone:
    case srUnchanged:
      break;
  }
  return TTextId::kKeptUnchanged;
}

}  // namespace

std::string PreviewText(const TBatchPlan& plan, Folder& folder, const TTexts& texts,
                        std::size_t max_lines) {
  const TCodePage cp = plan.code_page();
  // The batch asks the folder the same questions: where it ignores letter case, a name is
  // taken whatever the letter case of the name that takes it.
  const bool ignores_case = folder.IgnoresLetterCase();
  // The names that the files shown before have given up (false) or taken (true), by the
  // name in lower case, with the name itself.
  struct TChange {
    bool taken;
    std::string name;
  };
  std::map<std::string, TChange> changed;
  // Why the new name cannot be had once the files before have been renamed, or srNone.
  const auto taken = [&](const std::string& name, const std::string& new_name) {
    const auto found = changed.find(LowerCase(new_name, cp));
    if (found != changed.end()) {
      if (!found->second.taken) return srNone;
      return ignores_case || found->second.name == new_name ? srNameTaken : srCaseTwin;
    }
    // Where the folder ignores letter case, a name that differs from the file's own only in
    // letter case finds the file itself. Folders and links take a name as files do.
    if (ignores_case && EqualIgnoringAsciiCase(name, new_name)) return srNone;
    if (folder.Holds(new_name)) return srNameTaken;
    return folder.HasCaseTwin(name, new_name) ? srCaseTwin : srNone;
  };
  std::string text;
  const std::size_t shown = std::min(plan.size(), max_lines);
  for (std::size_t i = 0; i < shown; ++i) {
    const std::string name(plan.name(i));
    TPlannedFile planned = plan.At(i);
    if (planned.reason == srNone) planned.reason = taken(name, planned.new_name);
    if (i > 0) text += kLineBreak;
    if (planned.reason == srNone) {
      text += Fill<TTextId::kPreviewRename>(texts, name, planned.new_name);
      changed[LowerCase(name, cp)] = {false, name};
      changed[LowerCase(planned.new_name, cp)] = {true, planned.new_name};
    } else {
      text += Fill<TTextId::kPreviewKept>(texts, name, texts[ReasonText(planned.reason)]);
    }
  }
  if (plan.size() > shown) {
    text += kLineBreak;
    text += Fill<TTextId::kPreviewMore>(texts, std::to_string(plan.size() - shown));
  }
  return text;
}

}  // namespace tovrel
