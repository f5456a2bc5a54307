#pragma once

#include <string>

#include "platform/SystemCalls.h"
#include "rename/FileSystem.h"

namespace tovrel {

// The batch's file system on Linux: the directory test, and folders opened as PosixFolder.
// Every call into the kernel goes through `calls`.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(SystemCalls& calls = SystemCalls::Real()) : calls_(calls) {}

  // A POSIX name may hold any byte but NUL and '/'.
  const TNameRules& NameRules() const override { return kPosixNameRules; }
  bool IsDirectory(const std::string& path) override;
  std::unique_ptr<Folder> OpenFolder(const std::string& path) override;
  bool IsProcessRunning(long pid) override;

 private:
  SystemCalls& calls_;
};

}  // namespace tovrel
