#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/NameRules.h"

namespace tovrel {

// One entry of a folder as the file system delivers it. The name stays valid until the
// folder is asked for the next entry.
struct TFolderEntry {
  std::string_view name;
  bool is_directory = false;
  // A file the system hides from a person: on Linux a name that begins with '.', on
  // Windows the hidden or system attribute. A batch leaves it alone.
  bool is_hidden = false;
};

// What identifies a file across a rename, compactly: a mix of its size, its modification
// time and, where the file system keeps it across a rename, its inode. An undo renames back
// only a file whose stamp is still the one recorded.
using TFileStamp = std::uint64_t;
// No stamp asked for: any file of the listed kind is renamed.
inline constexpr TFileStamp kAnyFile = 0;

// How one rename ended.
enum TRenameResult {
  rrRenamed,       // the file now has the new name
  rrNameTaken,     // another entry has the new name
  rrCaseTwin,      // another entry has the new name in other letters (P1.JPG for p1.jpg)
  rrPermission,    // the file system denied it (permissions, an immutable file)
  rrReadOnly,      // the file system is read-only
  rrNoSpace,       // the volume or the quota is full
  rrNameRefused,   // the file system (or the program) does not take the new name
  rrGone,          // the file is no longer there, or no longer what was listed
  rrNotSameFile,   // another file has the name now (an undo's check)
  rrRecoveryName,  // the rename failed halfway and the file could not get its old name
                   // back: it has a recovery name of its own
};

struct TRenameOutcome {
  TRenameResult result = rrRenamed;
  // The file's stamp, when it was renamed.
  TFileStamp stamp = kAnyFile;
  // The name the file has now, when its result is rrRecoveryName.
  std::string recovery_name;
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
  // After Next returned false: whether the folder could not be read to its end.
  virtual bool ReadFailed() const { return false; }
  // Gives the listed entry `name` the name `new_name`, never replacing an existing file; with
  // a stamp other than kAnyFile, only while `name` is still the file that stamp identifies.
  // Renaming a file to the name it has succeeds and changes nothing.
  virtual TRenameOutcome RenameFile(const std::string& name, const std::string& new_name,
                                    TFileStamp expected) = 0;
  // RenameFile of any file of the listed kind: whether the rename was made.
  bool RenameNoReplace(const std::string& name, const std::string& new_name) {
    return RenameFile(name, new_name, kAnyFile).result == rrRenamed;
  }
  // Whether `name` finds an entry of the folder now, of any kind (on a file system that
  // ignores letter case, under any letter case).
  virtual bool Holds(const std::string& name) = 0;
  // Whether an entry other than `name` has `new_name` in other letters (P1.JPG beside a new
  // name p1.jpg) in a folder that keeps letter case: a batch never leaves two names that
  // differ only in letter case, which no FAT card, Windows or macOS folder can hold.
  virtual bool HasCaseTwin(const std::string& name, const std::string& new_name) {
    (void)name;
    (void)new_name;
    return false;
  }
  // Calls `each` with the name of every entry the folder holds now ("." and ".." among them),
  // read again through the folder itself, not its path; false when not all of them could be
  // read so, and where the file system layer has no such reading. One reading tells of a whole
  // batch's new names what a lookup of each would.
  virtual bool ReadNames(const std::function<void(std::string_view name)>& each) {
    (void)each;
    return false;
  }
  // Whether the folder finds a name under any letter case (vfat, exFAT, NTFS under Windows):
  // there, a name that differs from another only in letter case is that other name.
  virtual bool IgnoresLetterCase() { return false; }
  // Ends a batch of renames and returns the new names of those that RenameFile reported as made
  // but that have, after all, not left an entry with exactly the new name's bytes. Some
  // renames can only be confirmed by reading the folder (a lookup on a case-insensitive
  // file system finds a file under any letter case); one reading here serves a whole batch.
  virtual std::vector<std::string> UnconfirmedRenames() { return {}; }
  int FinishRenames() { return static_cast<int>(UnconfirmedRenames().size()); }
};

// What the batch needs of the file system. Paths are byte strings.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The rules of the names and paths of this file system: the separator a batch folder ends
  // in, and the new names that the batch refuses to ask for. Read once for a whole batch.
  virtual const TNameRules& NameRules() const = 0;
  virtual bool IsDirectory(const std::string& path) = 0;
  // Null when the folder cannot be opened.
  virtual std::unique_ptr<Folder> OpenFolder(const std::string& path) = 0;
  // Whether the file at `path` is one the system hides (see TFolderEntry::is_hidden).
  virtual bool IsHidden(const std::string& path) = 0;
  // Whether a program with this process id runs on this machine: the temporary names of a
  // running batch are not left over from a batch that was ended.
  virtual bool IsProcessRunning(long pid) = 0;
};

}  // namespace tovrel
