#pragma once

#include <string>

#include "platform/SystemCalls.h"
#include "rename/FileSystem.h"

namespace tovrel {

// The batch's file system on Linux. Every call into the kernel goes through `calls`.
//
// Renames in the folder listed last go through that folder's own descriptor: the kernel
// then looks up one name instead of a whole path, and the files renamed are those of the
// very folder that was listed, even if another folder takes its path in the meantime.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(SystemCalls& calls = SystemCalls::Real()) : calls_(calls) {}
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  bool IsDirectory(const std::string& path) override;
  std::unique_ptr<FolderEnumeration> OpenFolder(const std::string& path) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;

 private:
  // A name as the kernel looks it up: inside the listed folder's descriptor, or a whole
  // path from the current directory (AT_FDCWD). The name is the end of a string that the
  // caller keeps.
  struct TEntry {
    int dir_fd;
    const char* name;
  };

  TEntry Locate(const std::string& path) const;
  // Renames without replacing; 0 on success, else the error number.
  int MoveNoReplace(const TEntry& from, const TEntry& to);
  bool RenameCaseOnly(const TEntry& from, const TEntry& to);
  bool Exists(const TEntry& entry);
  bool FolderHoldsExactly(const TEntry& entry);

  SystemCalls& calls_;
  std::string listed_folder_;  // ends in '/'
  int listed_fd_ = -1;
};

}  // namespace tovrel
