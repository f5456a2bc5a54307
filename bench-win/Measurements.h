#pragma once

#include <string>
#include <vector>

#include "bench-win/BatchFolder.h"

namespace tovrel::bench {

// What one timed run gives, in seconds: the whole batch; its part up to the question (for
// the floor its listing and sort); and for the program, the reading of the folder after
// the renames that confirms them.
struct TMeasurement {
  double seconds = 0;
  double listing_seconds = 0;
  double confirm_seconds = 0;
};

// The names of the batch in `folder` (ending in '\') as the system delivers them and nothing
// more: a FindFirstFileA/FindNextFileA listing of the extension, the tests for a folder and
// a hidden file and of the extension letter case aside, and the sort into name order.
std::vector<std::string> ListBatch(const std::string& folder);

// The system's pace: ListBatch, then for each file the test that it is still a file
// (GetFileAttributesA) and MoveFileA to its new name, with no window and nothing else.
TMeasurement RunFloor(TBenchMode mode, const std::string& folder);
// The real rename request through WinFileSystem with a window that has no screen: Yes
// answered, events never handled. Fails unless its summary counts `count` renamed files.
TMeasurement RunEngine(TBenchMode mode, const std::string& folder, int count);
// The real main window: the sample chosen, the mode clicked and its text typed, Rename
// clicked; the question and the summary are answered by a MainRequestWindow whose boxes
// answer without showing. Needs a display. Fails unless its summary counts `count` renamed
// files.
TMeasurement RunWindow(TBenchMode mode, const std::string& folder, int count);

}  // namespace tovrel::bench
