#include "platform/PosixFolder.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "util/PathSplit.h"

namespace tovrel {
namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A name of an entry directly in the folder: a '/' or a NUL byte would make it a path.
bool IsBareName(const std::string& name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char byte) {
    return IsOneOf(byte, std::string_view("/\0", 2));
  });
}

}  // namespace

PosixFolder::PosixFolder(SystemCalls& calls, DIR* dir)
    : calls_(calls), dir_(dir), fd_(calls.DirFd(dir)) {}

PosixFolder::~PosixFolder() {
  calls_.CloseDir(dir_);
}

bool PosixFolder::Next(TFolderEntry& entry) {
  const struct dirent* found = calls_.ReadDir(dir_);
  if (found == nullptr) return false;
  entry.name = found->d_name;
  auto kind = static_cast<mode_t>(DTTOIF(found->d_type));
  struct stat info;
  if (found->d_type == DT_UNKNOWN) {
    // Some file systems do not say what an entry is.
    kind = calls_.FstatAt(fd_, found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
               ? info.st_mode & S_IFMT
               : 0;
  }
  if (S_ISLNK(kind)) {
    // A link is what it points to.
    entry.is_directory = calls_.FstatAt(fd_, found->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
  } else {
    entry.is_directory = S_ISDIR(kind);
  }
  if (!entry.is_directory && !S_ISREG(kind)) listed_kinds_[std::string(entry.name)] = kind;
  return true;
}

bool PosixFolder::IsAsListed(const std::string& name) {
  struct stat info;
  if (calls_.FstatAt(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  mode_t listed = S_IFREG;
  if (!listed_kinds_.empty()) {
    const auto found = listed_kinds_.find(name);
    if (found != listed_kinds_.end()) listed = found->second;
  }
  return (info.st_mode & S_IFMT) == listed;
}

int PosixFolder::MoveNoReplace(const char* from, const char* to) {
  if (calls_.RenameAt2(fd_, from, fd_, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system does not know the flag (NFS, many FUSE file systems). A hard link
  // under the new name fails when that name exists, so link-then-unlink never replaces.
  if (calls_.LinkAt(fd_, from, fd_, to) == 0) {
    if (calls_.UnlinkAt(fd_, from) == 0) return 0;
    const int error = errno;
    calls_.UnlinkAt(fd_, to);  // leave the file under its old name alone
    return error;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) return errno;
  return MoveOntoPlaceholder(from, to);
}

// Hard links are refused too (vfat and exFAT through FUSE), and rename() replaces what it
// finds. The new name is therefore claimed first, by creating it empty with O_EXCL, and the
// file is then renamed onto that placeholder: a program that creates its files with O_EXCL
// can never lose one to the batch, and only a writer that replaces files anyway can lose
// what it writes there in between. The creation is also a probe: fusefat removes the source
// file when a rename fails (a name it cannot store, a full volume), and a name that cannot
// be created is passed over before any rename is tried.
int PosixFolder::MoveOntoPlaceholder(const char* from, const char* to) {
  const int fd = calls_.OpenAt(fd_, to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  // An open placeholder would be hidden, not replaced, by exfat-fuse (.fuse_hidden...).
  calls_.Close(fd);
  if (calls_.RenameAt(fd_, from, fd_, to) == 0) return 0;
  const int error = errno;
  // The placeholder is removed only while the file is still under its old name: after a
  // rename that failed but moved the file anyway, the new name holds the file itself.
  struct stat info;
  if (calls_.FstatAt(fd_, from, &info, AT_SYMLINK_NOFOLLOW) == 0) calls_.UnlinkAt(fd_, to);
  return error;
}

bool PosixFolder::RenameNoReplace(const std::string& name, const std::string& new_name) {
  if (!IsBareName(name) || !IsBareName(new_name)) return false;
  // A directory or a link that another program put under a listed file's name since the
  // listing is not the batch's to rename.
  if (!IsAsListed(name)) return false;
  // As on Windows, renaming a file to the name it has succeeds and changes nothing.
  if (name == new_name) return true;
  // No Linux file system stores a longer name, and a rename that fusefat refuses for its
  // length removes the file.
  if (new_name.size() > NAME_MAX) return false;
  const int error = MoveNoReplace(name.c_str(), new_name.c_str());
  const bool renamed = error == 0 || (error == EEXIST && EqualIgnoringAsciiCase(name, new_name) &&
                                      RenameCaseOnly(name.c_str(), new_name.c_str()));
  if (renamed) KeepKind(name, new_name);
  return renamed;
}

bool PosixFolder::Holds(const std::string& name) {
  struct stat info;
  return IsBareName(name) && calls_.FstatAt(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

void PosixFolder::KeepKind(const std::string& name, const std::string& new_name) {
  // A link renamed is still a link, also when the batch's undo renames it back.
  const auto found = listed_kinds_.find(name);
  if (found == listed_kinds_.end()) return;
  const mode_t kind = found->second;
  listed_kinds_.erase(found);
  listed_kinds_[new_name] = kind;
}

// On a case-insensitive file system (vfat, exFAT) a new name that differs from the old one
// only in letter case names the file itself, and the file system reports it as taken. The
// file then moves through a temporary name in the same folder; every step refuses to replace
// anything, and a failed second step puts the file back. Inodes cannot tell first whether
// the new name is the file itself: fusefat and exfat-fuse report another inode for each
// spelling of one name. Where the new name is another file's, the second step is refused.
bool PosixFolder::RenameCaseOnly(const char* from, const char* to) {
  const std::string prefix = ".tovrel-" + std::to_string(getpid()) + "-";
  std::string temporary;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 100) return false;
    temporary = prefix + std::to_string(attempt);
    const int error = MoveNoReplace(from, temporary.c_str());
    if (error == 0) break;
    if (error != EEXIST) return false;
  }
  if (MoveNoReplace(temporary.c_str(), to) != 0) {
    MoveNoReplace(temporary.c_str(), from);
    return false;
  }
  // A lookup finds the file under any letter case, so only a reading of the folder tells
  // whether the file system kept the new name's letters (FAT without long names stores
  // capitals). One reading at the end of the batch serves every such rename.
  unconfirmed_.emplace(to);
  return true;
}

int PosixFolder::FinishRenames() {
  if (unconfirmed_.empty()) return 0;
  if (DIR* dir = calls_.OpenDirAt(fd_, ".")) {
    while (!unconfirmed_.empty()) {
      const struct dirent* found = calls_.ReadDir(dir);
      if (found == nullptr) break;
      unconfirmed_.erase(found->d_name);
    }
    calls_.CloseDir(dir);
  }
  const int missing = static_cast<int>(unconfirmed_.size());
  unconfirmed_.clear();
  return missing;
}

}  // namespace tovrel
