#pragma once

#include "rename/FileSystem.h"
#include "rename/RequestWindow.h"
#include "rename/Texts.h"
#include "util/CodePage.h"

namespace tovrel {

// Whether the file at `path` may be the sample of a batch: a hidden file is not, since no
// batch renames hidden files, and the window is told so.
bool AcceptSample(const std::string& path, RequestWindow& window, FileSystem& file_system,
                  const TTexts& texts);

// One click on the Rename button: reads the window's inputs, checks them, lists the
// batch, asks whether to go on, renames file by file with progress in the status label,
// and reports how many files were renamed. Every rename is one of the listed folder's, by
// bare names, so the outcome does not depend on the process's current directory.
void RunRenameRequest(RequestWindow& window, FileSystem& file_system, const TTexts& texts,
                      TCodePage cp);

}  // namespace tovrel
