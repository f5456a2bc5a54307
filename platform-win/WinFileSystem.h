#pragma once

#include <memory>
#include <string>

#include "platform-win/Win32Calls.h"
#include "rename/FileSystem.h"
#include "util/CodePage.h"

namespace tovrel {

// The batch's file system on Windows: the directory test, and folders opened as WinFolder.
// Paths and names are bytes of the ANSI code page, which `cp` describes. Every call into
// the system goes through `calls`.
class WinFileSystem : public FileSystem {
 public:
  explicit WinFileSystem(TCodePage cp, Win32Calls& calls = Win32Calls::Real())
      : cp_(cp), calls_(calls) {}

  // Windows refuses more in a name than POSIX does, and reads some names as devices.
  const TNameRules& NameRules() const override { return kWindowsNameRules; }
  bool IsDirectory(const std::string& path) override;
  std::unique_ptr<Folder> OpenFolder(const std::string& path) override;
  // A file with the hidden or the system attribute, as Explorer hides it.
  bool IsHidden(const std::string& path) override;
  // The Windows program makes no temporary names, so none is left over by a running one.
  bool IsProcessRunning(long /*pid*/) override { return false; }

 private:
  TCodePage cp_;
  Win32Calls& calls_;
};

}  // namespace tovrel
