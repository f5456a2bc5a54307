#pragma once

#include <string>
#include <vector>

#include "rename/FileSystem.h"
#include "rename/RequestWindow.h"
#include "util/CodePage.h"

namespace tovrel {

// Fills `list` with the bare names of the files directly in `folder` whose extension is
// exactly `extension` (letter case significant), in the order the file system delivers
// them. A missing '/' at the end of the folder and a missing '.' in front of the
// extension are added. Pending window events are handled after every delivered entry.
// An empty folder or extension gives an empty list.
void ListFilesByExt(std::string folder, std::string extension, std::vector<std::string>& list,
                    FileSystem& file_system, RequestWindow& window, TCodePage cp);

}  // namespace tovrel
