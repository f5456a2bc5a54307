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
  const auto key = [&](const std::string& name) {
    return ignores_case ? LowerCase(name, cp) : name;
  };
  // The names that the files shown before have given up (false) or taken (true).
  std::map<std::string, bool> changed;
  const auto taken = [&](const std::string& name, const std::string& new_name) {
    const auto found = changed.find(key(new_name));
    if (found != changed.end()) return found->second;
    // Where the folder ignores letter case, a name that differs from the file's own only in
    // letter case finds the file itself. Folders and links take a name as files do.
    if (ignores_case && key(name) == key(new_name)) return false;
    return folder.Holds(new_name);
  };
  std::string text;
  const std::size_t shown = std::min(plan.size(), max_lines);
  for (std::size_t i = 0; i < shown; ++i) {
    const std::string name(plan.name(i));
    TPlannedFile planned = plan.At(i);
    if (planned.reason == srNone && taken(name, planned.new_name)) planned.reason = srNameTaken;
    if (i > 0) text += kLineBreak;
    if (planned.reason == srNone) {
      text += Fill<TTextId::kPreviewRename>(texts, name, planned.new_name);
      changed[key(name)] = false;
      changed[key(planned.new_name)] = true;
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
