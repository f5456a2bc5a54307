#pragma once

#include <string>

#include "platform/Locale.h"
#include "platform/SystemCalls.h"
#include "rename/FileSystem.h"

namespace tovrel {

// The batch's file system on Linux: the directory test, and folders opened as PosixFolder.
// Every call into the kernel goes through `calls`.
class PosixFileSystem : public FileSystem {
 public:
  // Names are compared letter case aside in the code page `cp`.
  explicit PosixFileSystem(SystemCalls& calls = SystemCalls::Real(),
                           TCodePage cp = ActiveCodePage())
      : calls_(calls), cp_(cp) {}

  // A POSIX name may hold any byte but NUL and '/'.
  const TNameRules& NameRules() const override { return kPosixNameRules; }
  bool IsDirectory(const std::string& path) override;
  std::unique_ptr<Folder> OpenFolder(const std::string& path) override;
  // A name that begins with '.' is hidden, as every Linux file manager hides it.
  bool IsHidden(const std::string& path) override;
  bool IsProcessRunning(long pid) override;

 private:
  SystemCalls& calls_;
  TCodePage cp_;
};

}  // namespace tovrel
