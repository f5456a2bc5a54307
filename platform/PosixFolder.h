#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/SystemCalls.h"
#include "rename/FileSystem.h"
#include "util/CodePage.h"
#include "util/KeyCounts.h"

namespace tovrel {

// A folder opened on Linux. It is read and renamed in through its own descriptor: the
// kernel then looks up one name instead of a whole path, and the files renamed are those of
// the very folder that was listed, even if another folder takes its path in the meantime.
// Every call into the kernel goes through `calls`.
class PosixFolder : public Folder {
 public:
  // Takes `dir`, an open directory stream, and closes it when it goes. Names are compared
  // letter case aside in the code page `cp`.
  PosixFolder(SystemCalls& calls, DIR* dir, TCodePage cp);
  ~PosixFolder() override;
  PosixFolder(const PosixFolder&) = delete;
  PosixFolder& operator=(const PosixFolder&) = delete;

  bool Next(TFolderEntry& entry) override;
  bool ReadFailed() const override { return read_failed_; }
  TRenameOutcome RenameFile(const std::string& name, const std::string& new_name,
                            TFileStamp expected) override;
  bool Holds(const std::string& name) override;
  bool HasCaseTwin(const std::string& name, const std::string& new_name) override;
  bool ReadNames(const std::function<void(std::string_view name)>& each) override;
  bool IgnoresLetterCase() override;
  std::vector<std::string> UnconfirmedRenames() override;

 private:
  // How this folder's file system renames without replacing, as found by the first rename.
  enum TRenamePath {
    kUnknown,      // not tried yet
    kRenameFlag,   // renameat2(RENAME_NOREPLACE)
    kLinkOrClaim,  // the flag is unknown; whether hard links work is not known yet
    kLink,         // a hard link under the new name, then the temporary name removed
    kClaim,        // the new name claimed with O_EXCL, then renamed onto
  };

  // Notes what the listing tells of the folder: the kind of `name`, and whether it answers
  // the question of letter case.
  void NoteListed(const struct dirent& found, bool is_directory);
  // Counts an entry named `name` in (+1) or out (-1) of the folder's names, letter case aside.
  void CountName(std::string_view name, int change);
  // CountName by the key of a name, its LowerCaseHash.
  void CountKey(std::uint64_t key, int change);
  // Counts the names listed since the table of the names, letter case aside, was last made
  // into it.
  void MakeCaseTable();
  // HasCaseTwin by the keys of the two names.
  bool HasCaseTwinKey(std::uint64_t key, std::uint64_t new_key);
  // Whether `name` is still an entry of the kind it was listed as.
  bool IsAsListed(const std::string& name, const struct stat& info) const;
  // After `name` was renamed to `new_name`: the entry keeps the kind it was listed as.
  void KeepKind(const std::string& name, const std::string& new_name);
  TFileStamp StampOf(const struct stat& info) const;
  // A temporary name for `name` that no entry of the folder has.
  std::string NewTemporaryName(const std::string& name);

  // What a move is between: two names anyone may use, or a name and a temporary name of this
  // program's own (free, and used by nobody else).
  enum TMoveKind { kAnyNames, kToTemporary, kFromTemporary };
  // Each returns 0 on success, else the error number. `recovery` receives the name a file
  // got when it could get neither its new name nor its old one back. Moves `from` to `to`
  // without replacing anything, the way this folder's file system allows.
  int Move(const std::string& from, const std::string& to, TMoveKind kind, std::string& recovery);
  int MoveThroughTemporary(const std::string& from, const std::string& to, std::string& recovery);
  int MoveCaseOnly(const std::string& from, const std::string& to, std::string& recovery);
  // Links the file under this program's own `temporary` name as `to`, then removes the
  // temporary name.
  int LinkFromTemporary(const std::string& temporary, const std::string& to);
  // Gives the file under `temporary` its old name `name` back or, when another file has
  // taken that, a recovery name; on failure it keeps the temporary name, and `recovery`
  // says which of these it has.
  void PutBack(const std::string& temporary, const std::string& name, std::string& recovery);
  int MoveOntoClaim(const char* from, const char* to);
  // Finds out whether the file system takes hard links, with a link of `name` under a
  // temporary name that is removed again at once.
  int FindLinkPath(const std::string& name);

  SystemCalls& calls_;
  DIR* dir_;
  int fd_;
  long pid_;
  bool read_failed_ = false;
  TRenamePath path_ = kUnknown;
  // The file type (the S_IFMT bits) of every listed entry that is neither a regular file nor
  // a directory, by name; an entry not found here was listed as a regular file.
  std::unordered_map<std::string, mode_t> listed_kinds_;
  // Letter case: the first listed name with an ASCII letter, with the case of its letters
  // turned round. A folder that lists that name too keeps letter case; otherwise a lookup of
  // it finds the listed file only where the folder ignores letter case.
  std::string case_probe_;
  bool case_probe_listed_ = false;
  std::optional<bool> ignores_case_;
  // Whether the file system keeps a file's inode across a rename (fusefat and sshfs do
  // not), as the batch's first rename shows; until then unknown.
  std::optional<bool> inodes_kept_;
  // The next number of a temporary name: above those of this process the folder lists.
  unsigned next_temporary_ = 0;
  TCodePage cp_;
  // How many entries have each name, letter case aside, by LowerCaseHash: the names listed,
  // as the batch's renames change them; a name no entry has any more is no key. Every rename
  // looks up two keys of a table as large as the folder, and fetches the one cache line of
  // each while the kernel looks at the file (flat hash tables of a library probe from a place
  // that cannot be fetched ahead, and cost 3% of a million-file batch in cache misses).
  TKeyCounts lower_case_names_;
  // The keys of the names listed that the table does not count yet: the listing only notes
  // them, and the table is made from them when a rename first asks.
  std::vector<std::uint64_t> listed_keys_;
  // The new names of two-step renames reported as made, which UnconfirmedRenames confirms.
  std::unordered_set<std::string> unconfirmed_;
};

}  // namespace tovrel
