#pragma once

#include <sys/types.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/SystemCalls.h"
#include "rename/FileSystem.h"

namespace tovrel {

// The batch's file system on Linux. Every call into the kernel goes through `calls`.
//
// Renames happen only in the folder listed last, and through that folder's own descriptor:
// the kernel then looks up one name instead of a whole path, and the files renamed are
// those of the very folder that was listed, even if another folder takes its path in the
// meantime. A path that is not a name directly in the listed folder is never renamed.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(SystemCalls& calls = SystemCalls::Real()) : calls_(calls) {}
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  bool IsDirectory(const std::string& path) override;
  std::unique_ptr<FolderEnumeration> OpenFolder(const std::string& path) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  int FinishRenames() override;

 private:
  void ForgetListedFolder();
  // The name that `path` gives inside the listed folder, or null when it names no entry
  // directly in it. The name is the end of `path`.
  const char* NameInListedFolder(const std::string& path) const;
  // Whether `name` is still an entry of the kind it was listed as.
  bool IsAsListed(const char* name);
  // Renames inside the listed folder without replacing; 0 on success, else the error number.
  int MoveNoReplace(const char* from, const char* to);
  int MoveOntoPlaceholder(const char* from, const char* to);
  bool RenameCaseOnly(const char* from, const char* to);

  SystemCalls& calls_;
  std::string listed_folder_;  // ends in '/'
  int listed_fd_ = -1;
  // The file type (the S_IFMT bits) of every listed entry that is neither a regular file nor
  // a directory, by name; an entry not found here was listed as a regular file.
  std::unordered_map<std::string, mode_t> listed_kinds_;
  // The new names of two-step renames reported as made, which FinishRenames confirms.
  std::unordered_set<std::string> unconfirmed_;
};

}  // namespace tovrel
