#pragma once

#include <string>

namespace tovrel::bench {

// What one timed pair of batches gives.
struct TCaseOnlyTimes {
  double case_only_seconds = 0;
  double ordinary_seconds = 0;
};

// Times two batches of `files` photos DSC_000001.jpg... on the emulated case-insensitive
// file system (tests/support/CaseInsensitiveCalls.h: no RENAME_NOREPLACE, no hard links,
// as through fusefat) over fresh folders under `parent`, each through the real rename
// request in replace mode: "DSC" to "dsc", which changes letter case only, and "DSC" to
// "img", an ordinary batch of the same size. Each folder is made, and the gate set up,
// before its timer starts. Throws std::runtime_error when a batch does not leave every
// photo under its new name, or a folder cannot be made.
TCaseOnlyTimes TimeCaseOnlyBatch(const std::string& parent, int files);

}  // namespace tovrel::bench
