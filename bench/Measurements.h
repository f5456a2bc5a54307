#pragma once

#include <string>

#include "bench/BatchFolder.h"

namespace tovrel::bench {

// What one timed run gives: the whole batch, and its listing part (for the window and the
// engine, from the start to the question).
struct TMeasurement {
  double seconds = 0;
  double listing_seconds = 0;
  // For the question's details: how long the view takes to show its last row, and a sort
  // of it by a column.
  double end_seconds = 0;
  double sort_seconds = 0;
};

// The kernel's pace: readdir, the extension test, the sort into name order, and for each
// file the test that it is still a file (fstatat) and renameat2(RENAME_NOREPLACE) to the
// same new name, with no window and nothing else.
TMeasurement RunFloor(TBenchMode mode, const std::string& folder);
// A bare readdir of the folder that keeps the names of the batch and sorts them as the
// floor does.
TMeasurement RunReaddir(const std::string& folder);
// The real rename request with a window that has no screen: Yes answered, pumping a no-op.
TMeasurement RunEngine(TBenchMode mode, const std::string& folder);
// The real main window: fields filled, Rename clicked, the question answered. Needs the
// application object.
TMeasurement RunWindow(TBenchMode mode, const std::string& folder);
// The main window shown and left alone, for its memory.
TMeasurement RunEmptyWindow();
// The question's details of a batch, opened over the main window: the listing alone
// (listing_seconds), then the listing and the view of the details opened on it and painted
// (seconds), the view scrolled to its last row (end_seconds), and a sort of it by the new
// names and by the reasons (sort_seconds, their mean); nothing is renamed. Needs the
// application object.
TMeasurement RunPreview(TBenchMode mode, const std::string& folder);

}  // namespace tovrel::bench
