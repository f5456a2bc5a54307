#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "bench/BenchBatch.h"

namespace tovrel::bench {

// An entry of a folder as FindFirstFileA lists it.
struct TEntry {
  std::uint64_t size = 0;
  std::uint32_t attributes = 0;
};

// name -> entry of every entry of `folder` (which ends in '\') but "." and "..".
std::map<std::string, TEntry> ReadEntries(const std::string& folder);

// A fresh folder of `count` files named like camera photos (dsc_000001.jpg...) and a few
// decoys that no batch may touch: other extensions (one in capitals), a hidden photo and a
// sub-folder named like a photo. The `number`-th photo is `number` bytes long, so that the
// listing tells which file carries a name, as an inode would on Linux (the files are
// sparse: they take no room on the disk). Removed with its files when the object goes.
class BatchFolder {
 public:
  BatchFolder(const std::string& parent, int count);
  ~BatchFolder();
  BatchFolder(const BatchFolder&) = delete;
  BatchFolder& operator=(const BatchFolder&) = delete;

  // Ends in '\'.
  const std::string& path() const { return path_; }
  // An error message when the folder is not what a batch in `mode` should leave, else "".
  // Every photo must carry its expected new name (for serial numbers: its own number at
  // the batch's width, as the batch goes in name order), every decoy its old one.
  std::string Verify(TBenchMode mode) const;

 private:
  std::string path_;
  int count_;
  std::map<std::string, TEntry> before_;
};

}  // namespace tovrel::bench
