#include "platform/PosixFileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tovrel {
namespace {

class PosixFolderEnumeration : public FolderEnumeration {
 public:
  PosixFolderEnumeration(SystemCalls& calls, DIR* dir) : calls_(calls), dir_(dir) {}
  ~PosixFolderEnumeration() override { calls_.CloseDir(dir_); }
  PosixFolderEnumeration(const PosixFolderEnumeration&) = delete;
  PosixFolderEnumeration& operator=(const PosixFolderEnumeration&) = delete;

  bool Next(TFolderEntry& entry) override {
    const struct dirent* found = calls_.ReadDir(dir_);
    if (found == nullptr) return false;
    entry.name = found->d_name;
    if (found->d_type == DT_DIR) {
      entry.is_directory = true;
    } else if (found->d_type == DT_UNKNOWN || found->d_type == DT_LNK) {
      // Some file systems do not say what an entry is, and a link is what it points to.
      struct stat info;
      entry.is_directory =
          calls_.FstatAt(dirfd(dir_), found->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
    } else {
      entry.is_directory = false;
    }
    return true;
  }

 private:
  SystemCalls& calls_;
  DIR* dir_;
};

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool PosixFileSystem::IsDirectory(const std::string& path) {
  struct stat info;
  return calls_.Stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::unique_ptr<FolderEnumeration> PosixFileSystem::OpenFolder(const std::string& path) {
  DIR* dir = calls_.OpenDir(path.c_str());
  if (dir == nullptr) return nullptr;
  return std::make_unique<PosixFolderEnumeration>(calls_, dir);
}

int PosixFileSystem::MoveNoReplace(const std::string& from, const std::string& to) {
  if (calls_.RenameAt2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system does not know the flag (NFS, many FUSE file systems). A hard link
  // under the new name fails when that name exists, so link-then-unlink never replaces.
  if (calls_.Link(from.c_str(), to.c_str()) == 0) {
    if (calls_.Unlink(from.c_str()) == 0) return 0;
    const int error = errno;
    calls_.Unlink(to.c_str());  // leave the file under its old name alone
    return error;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) return errno;
  // Hard links are refused too (vfat, exFAT). The last resort checks that the new name is
  // free and then renames: the one way here in which another program's file that appears
  // at that name in between could be replaced.
  if (EntryExists(to)) return EEXIST;
  if (errno != ENOENT) return errno;
  return calls_.Rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool PosixFileSystem::EntryExists(const std::string& path) {
  struct stat info;
  return calls_.Lstat(path.c_str(), &info) == 0;
}

bool PosixFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  // As on Windows, renaming a file to the name it has succeeds and changes nothing.
  if (from == to) return EntryExists(from);
  const int error = MoveNoReplace(from, to);
  if (error == 0) return true;
  if (error == EEXIST && EqualIgnoringAsciiCase(from, to)) return RenameCaseOnly(from, to);
  return false;
}

// On a case-insensitive file system (vfat, exFAT) a new name that differs from the old
// one only in letter case names the file itself, and the kernel reports it as taken.
// The file then moves through a temporary name in the same folder; every step refuses
// to replace anything, and a failed second step puts the file back.
bool PosixFileSystem::RenameCaseOnly(const std::string& from, const std::string& to) {
  struct stat old_info;
  struct stat new_info;
  if (calls_.Lstat(from.c_str(), &old_info) != 0 || calls_.Lstat(to.c_str(), &new_info) != 0 ||
      old_info.st_dev != new_info.st_dev || old_info.st_ino != new_info.st_ino) {
    return false;  // another file has the new name
  }
  const std::string folder = FolderOf(to);
  std::string temporary;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 100) return false;
    temporary = folder + ".tovrel-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    const int error = MoveNoReplace(from, temporary);
    if (error == 0) break;
    if (error != EEXIST) return false;
  }
  if (MoveNoReplace(temporary, to) != 0) {
    MoveNoReplace(temporary, from);
    return false;
  }
  // The rename counts only when the folder now holds exactly the new name's bytes.
  const std::unique_ptr<FolderEnumeration> enumeration = OpenFolder(folder.empty() ? "." : folder);
  const std::string name = to.substr(folder.size());
  TFolderEntry entry;
  while (enumeration && enumeration->Next(entry)) {
    if (entry.name == name) return true;
  }
  return false;
}

}  // namespace tovrel
