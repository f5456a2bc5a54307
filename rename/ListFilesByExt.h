#pragma once

#include <memory>
#include <string>

#include "rename/FileSystem.h"
#include "rename/RequestWindow.h"
#include "util/CodePage.h"
#include "util/NameList.h"

namespace tovrel {

// The batch: bare names in name order (NameOrder: IMG_2 before IMG_10), duplicates kept,
// held compactly.
using TFileNameList = TNameList;

// Fills `list` with the bare names of the files directly in `folder` whose extension,
// lower-cased, is `extension` lower-cased, in name order, and returns the opened folder for
// the batch's renames; null, and an empty list, when it cannot be opened. A missing separator
// at the end of the folder (the one of the file system's rules) and a missing '.' in front of
// the extension are added. Pending window events are handled after every delivered entry. An
// empty folder or extension gives an empty list.
std::unique_ptr<Folder> ListFilesByExt(std::string folder, std::string extension,
                                       TFileNameList& list, FileSystem& file_system,
                                       RequestWindow& window, TCodePage cp);

}  // namespace tovrel
