#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform-win/Win32Calls.h"
#include "rename/FileSystem.h"
#include "util/CodePage.h"

namespace tovrel {

// A folder opened on Windows: its entries come from FindFirstFileA and FindNextFileA, and
// every rename is MoveFileA between two full paths in it, so that the current directory
// never decides which file is renamed. Every call into the system goes through `calls`.
class WinFolder : public Folder {
 public:
  // `folder` ends in a separator; `search` is the search that FindFirstFileA began on its
  // entries, with `first` as its first entry, or INVALID_HANDLE_VALUE for a folder without
  // entries. The folder closes the search when it goes.
  WinFolder(Win32Calls& calls, std::string folder, HANDLE search, const WIN32_FIND_DATAA& first,
            TCodePage cp);
  ~WinFolder() override;
  WinFolder(const WinFolder&) = delete;
  WinFolder& operator=(const WinFolder&) = delete;

  bool Next(TFolderEntry& entry) override;
  TRenameOutcome RenameFile(const std::string& name, const std::string& new_name,
                            TFileStamp expected) override;
  bool Holds(const std::string& name) override;
  bool ReadNames(const std::function<void(std::string_view name)>& each) override;
  bool IgnoresLetterCase() override { return true; }
  std::vector<std::string> UnconfirmedRenames() override;

 private:
  void EndSearch();
  // Whether Windows reads `name`, put after the folder, as the path of an entry of it.
  bool IsNameInFolder(const std::string& name) const;
  // Whether `name`, put after the folder, makes a path of fewer than MAX_PATH characters.
  bool FitsMaxPath(const std::string& name) const;
  // Whether `name`, whose attributes are `attributes`, is still an entry of the kind it was
  // listed as.
  bool IsAsListed(const std::string& name, DWORD attributes) const;

  Win32Calls& calls_;
  const std::string folder_;
  HANDLE search_;
  WIN32_FIND_DATAA found_;
  bool first_pending_ = true;
  TCodePage cp_;
  // The listed directories; every other listed entry is a file.
  std::unordered_set<std::string> listed_directories_;
  // The new names of renames that MoveFileA reported as made, which FinishRenames confirms.
  std::unordered_set<std::string> unconfirmed_;
  // The full paths of the rename being made, kept from one rename to the next.
  std::string from_;
  std::string to_;
};

}  // namespace tovrel
