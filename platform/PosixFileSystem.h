#pragma once

#include <string>

#include "platform/SystemCalls.h"
#include "rename/FileSystem.h"

namespace tovrel {

// The batch's file system on Linux. Every call into the kernel goes through `calls`.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(SystemCalls& calls = SystemCalls::Real()) : calls_(calls) {}

  bool IsDirectory(const std::string& path) override;
  std::unique_ptr<FolderEnumeration> OpenFolder(const std::string& path) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;

 private:
  // Renames without replacing; 0 on success, else the error number.
  int MoveNoReplace(const std::string& from, const std::string& to);
  bool RenameCaseOnly(const std::string& from, const std::string& to);
  bool EntryExists(const std::string& path);

  SystemCalls& calls_;
};

}  // namespace tovrel
