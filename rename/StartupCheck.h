#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rename/FileSystem.h"
#include "rename/Texts.h"
#include "util/CodePage.h"

namespace tovrel {

// A warning box: its text and its caption.
using TWarn = std::function<void(const std::string& text, const std::string& caption)>;

// The check the program makes at start-up, before its window opens: the folder of its own
// file `module_path` (a path whose folder ends at the last of `separators`, in the code page
// `cp`) must be a directory. When it is not, `warn` shows the start-up warning once, and
// start-up goes on as usual.
void RunModuleFolderCheck(std::string_view module_path, std::string_view separators, TCodePage cp,
                          FileSystem& file_system, const TTexts& texts, const TWarn& warn);

}  // namespace tovrel
