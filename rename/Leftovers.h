#pragma once

#include <string>
#include <vector>

#include "rename/FileSystem.h"
#include "rename/RequestWindow.h"
#include "rename/Texts.h"

namespace tovrel {

// A file that a batch ended by a kill, or by a crash of the file system's driver, left under
// one of its temporary names.
struct TLeftover {
  std::string name;      // the temporary name it has
  std::string old_name;  // the name it can get back
};

// The leftovers among the entries of `folder`, read to its end, in the order listed. A
// temporary name of a batch that still runs (its process id is a running process's) is
// not left over.
std::vector<TLeftover> FindLeftovers(Folder& folder, FileSystem& file_system);

// When a folder is browsed: finds its leftovers and, when there are any, asks whether to
// give them their names back, listing each file and the name it can get in the question's
// details. On Yes each gets its old name, never replacing a file, or where another file has
// that name now, a name of its own (its old name with a number); a message then says how
// many got their names back, and its details why the others did not.
void RunLeftoverCheck(const std::string& folder_path, RequestWindow& window,
                      FileSystem& file_system, const TTexts& texts);

}  // namespace tovrel
