#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/SystemCalls.h"
#include "rename/FileSystem.h"

namespace tovrel {

// A folder opened on Linux. It is read and renamed in through its own descriptor: the
// kernel then looks up one name instead of a whole path, and the files renamed are those of
// the very folder that was listed, even if another folder takes its path in the meantime.
// Every call into the kernel goes through `calls`.
class PosixFolder : public Folder {
 public:
  // Takes `dir`, an open directory stream, and closes it when it goes.
  PosixFolder(SystemCalls& calls, DIR* dir);
  ~PosixFolder() override;
  PosixFolder(const PosixFolder&) = delete;
  PosixFolder& operator=(const PosixFolder&) = delete;

  bool Next(TFolderEntry& entry) override;
  bool RenameNoReplace(const std::string& name, const std::string& new_name) override;
  bool Holds(const std::string& name) override;
  int FinishRenames() override;

 private:
  // Whether `name` is still an entry of the kind it was listed as.
  bool IsAsListed(const std::string& name);
  // After `name` was renamed to `new_name`: the entry keeps the kind it was listed as.
  void KeepKind(const std::string& name, const std::string& new_name);
  // Renames without replacing; 0 on success, else the error number.
  int MoveNoReplace(const char* from, const char* to);
  int MoveOntoPlaceholder(const char* from, const char* to);
  bool RenameCaseOnly(const char* from, const char* to);

  SystemCalls& calls_;
  DIR* dir_;
  int fd_;
  // The file type (the S_IFMT bits) of every listed entry that is neither a regular file nor
  // a directory, by name; an entry not found here was listed as a regular file.
  std::unordered_map<std::string, mode_t> listed_kinds_;
  // The new names of two-step renames reported as made, which FinishRenames confirms.
  std::unordered_set<std::string> unconfirmed_;
};

}  // namespace tovrel
