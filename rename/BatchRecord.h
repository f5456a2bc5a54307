#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rename/FileSystem.h"

namespace tovrel {

// One record of what a batch did, kept compactly for batches of a million files: which
// listed files it renamed (by their place in the batch), to which names, and the stamp
// that identifies each; and which files it tried to rename but could not, and why. The
// summary's details and the undo read it; nothing plans the names a second time.
class TBatchRecord {
 public:
  struct TFailure {
    std::uint32_t index;  // the file's place in the batch (or in the record, for an undo)
    TRenameResult result;
  };

  // Room for `count` renames, so that the record does not copy itself as it grows.
  void Reserve(std::size_t count);
  void AddRenamed(std::size_t index, std::string_view new_name, TFileStamp stamp);
  // A file the batch could not rename; `recovery_name` is its name now, for rrRecoveryName.
  void AddFailure(std::size_t index, const TRenameOutcome& outcome);
  // The renames among those added whose new names are in `new_names` did not happen after
  // all: they become failures, the file system having refused their names.
  void Unconfirm(const std::vector<std::string>& new_names);

  std::size_t renamed() const { return indices_.size(); }
  // The `i`-th rename, in the order they were made.
  std::size_t index(std::size_t i) const { return indices_[i]; }
  std::string_view new_name(std::size_t i) const;
  TFileStamp stamp(std::size_t i) const { return stamps_[i]; }

  const std::vector<TFailure>& failures() const { return failures_; }
  // The name a file got instead of its old one, for a failure with rrRecoveryName.
  const std::string& recovery_name(std::size_t index) const;

 private:
  std::vector<std::uint32_t> indices_;
  std::vector<TFileStamp> stamps_;
  std::vector<std::uint32_t> name_ends_;  // where each new name ends in names_
  std::string names_;
  std::vector<TFailure> failures_;  // in batch order
  std::map<std::uint32_t, std::string> recovery_names_;
};

}  // namespace tovrel
