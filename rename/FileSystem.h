#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tovrel {

// One entry of a folder as the file system delivers it. The name stays valid until the
// enumeration is asked for the next entry.
struct TFolderEntry {
  std::string_view name;
  bool is_directory = false;
};

// An open enumeration of one folder's entries, in the order the file system delivers
// them; "." and ".." come like any other directory.
class FolderEnumeration {
 public:
  virtual ~FolderEnumeration() = default;
  // Fills `entry` with the next entry; false when there is none left or reading failed.
  virtual bool Next(TFolderEntry& entry) = 0;
};

// What the batch needs of the file system. Paths are byte strings.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool IsDirectory(const std::string& path) = 0;
  // Null when the folder cannot be opened.
  virtual std::unique_ptr<FolderEnumeration> OpenFolder(const std::string& path) = 0;
  // Gives the file `from` the name `to`, never replacing an existing file. True when the
  // file now has the new name.
  virtual bool RenameNoReplace(const std::string& from, const std::string& to) = 0;
  // Ends a batch of renames in the folder opened last, and returns how many of the renames
  // that RenameNoReplace reported as made have, after all, not left an entry with exactly
  // the new name's bytes. Some renames can only be confirmed by reading the folder (a
  // lookup on a case-insensitive file system finds a file under any letter case); one
  // reading here serves a whole batch.
  virtual int FinishRenames() { return 0; }
};

}  // namespace tovrel
