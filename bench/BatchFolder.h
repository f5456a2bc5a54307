#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "bench/BenchBatch.h"

namespace tovrel::bench {

// A fresh folder of `count` empty files named like camera photos (dsc_000001.jpg...) and
// a few decoys that no batch may touch: other extensions (one in capitals) and a
// sub-folder named like a photo. Removed with its files when the object goes.
class BatchFolder {
 public:
  BatchFolder(const std::string& parent, int count);
  ~BatchFolder();
  BatchFolder(const BatchFolder&) = delete;
  BatchFolder& operator=(const BatchFolder&) = delete;

  const std::string& path() const { return path_; }
  // An error message when the folder is not what a batch in `mode` should leave, else "".
  // Every photo must carry its expected new name (for serial numbers: its own number at
  // the batch's width, as the batch goes in name order), every decoy its old one.
  std::string Verify(TBenchMode mode) const;

 private:
  std::string path_;
  int count_;
  std::map<std::string, std::uint64_t> before_;  // name -> inode
};

// name -> inode of every entry of `folder` but "." and "..".
std::map<std::string, std::uint64_t> ReadEntries(const std::string& folder);

}  // namespace tovrel::bench
