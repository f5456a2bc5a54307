#include "app/StartupCheck.h"

#include "util/MyUnit.h"

namespace tovrel {

void RunModuleFolderCheck(const std::string& module_path, FileSystem& file_system,
                          Dialogs& dialogs) {
  const auto is_directory = [&](const std::string& path) { return file_system.IsDirectory(path); };
  if (!ModuleFolderFound(module_path, is_directory)) {
    const auto latin = [](std::string_view text) {
      return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    };
    dialogs.Warn(latin(kModuleFolderWarningCaption), latin(kModuleFolderWarning));
  }
}

}  // namespace tovrel
