#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tovrel {

// One entry of a folder as the file system delivers it. The name stays valid until the
// folder is asked for the next entry.
struct TFolderEntry {
  std::string_view name;
  bool is_directory = false;
};

// One folder, opened for a batch: first its entries, then renames among them. Names are
// bare names, never paths, so every rename stays in this very folder, even when another
// folder takes its path in the meantime.
class Folder {
 public:
  virtual ~Folder() = default;
  // Fills `entry` with the next entry, in the order the file system delivers them ("." and
  // ".." come like any other directory); false when none is left or reading failed.
  virtual bool Next(TFolderEntry& entry) = 0;
  // Gives the listed entry `name` the name `new_name`, never replacing an existing file.
  // True when the file now has the new name; renaming a file to the name it has succeeds
  // and changes nothing.
  virtual bool RenameNoReplace(const std::string& name, const std::string& new_name) = 0;
  // Whether `name` finds an entry of the folder now (on a file system that ignores letter
  // case, under any letter case).
  virtual bool Holds(const std::string& name) = 0;
  // Ends a batch of renames and returns how many of those that RenameNoReplace reported as
  // made have, after all, not left an entry with exactly the new name's bytes. Some
  // renames can only be confirmed by reading the folder (a lookup on a case-insensitive
  // file system finds a file under any letter case); one reading here serves a whole batch.
  virtual int FinishRenames() { return 0; }
};

// What the batch needs of the file system. Paths are byte strings.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool IsDirectory(const std::string& path) = 0;
  // Null when the folder cannot be opened.
  virtual std::unique_ptr<Folder> OpenFolder(const std::string& path) = 0;
};

}  // namespace tovrel
