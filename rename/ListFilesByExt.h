#pragma once

#include <deque>
#include <string>

#include "rename/FileSystem.h"
#include "rename/RequestWindow.h"
#include "util/CodePage.h"

namespace tovrel {

// The batch: bare names in the order the file system delivered them, duplicates kept. A
// deque grows in small blocks: a vector of 100,000 names would move them all, into fresh
// memory, every time it doubled, a fifth of the cost of reading the folder.
using TFileNameList = std::deque<std::string>;

// Fills `list` with the bare names of the files directly in `folder` whose extension is
// exactly `extension` (letter case significant), in the order the file system delivers
// them. A missing '/' at the end of the folder and a missing '.' in front of the
// extension are added. Pending window events are handled after every delivered entry.
// An empty folder or extension gives an empty list.
void ListFilesByExt(std::string folder, std::string extension, TFileNameList& list,
                    FileSystem& file_system, RequestWindow& window, TCodePage cp);

}  // namespace tovrel
