#pragma once

#include <string>

#include "app/Dialogs.h"
#include "rename/FileSystem.h"

namespace tovrel {

// Warns once, before the main window opens, when the folder of the program's own file
// `module_path` is no directory; start-up then goes on as usual.
void RunModuleFolderCheck(const std::string& module_path, FileSystem& file_system,
                          Dialogs& dialogs);

}  // namespace tovrel
