#include "rename/StartupCheck.h"

#include "util/PathSplit.h"

namespace tovrel {

void RunModuleFolderCheck(std::string_view module_path, std::string_view separators, TCodePage cp,
                          FileSystem& file_system, const TTexts& texts, const TWarn& warn) {
  const std::string_view folder = SplitPath(module_path, separators, cp).folder;
  if (folder.empty() || !file_system.IsDirectory(std::string(folder))) {
    warn(texts[TTextId::kModuleFolderWarning], texts[TTextId::kModuleFolderCaption]);
  }
}

}  // namespace tovrel
