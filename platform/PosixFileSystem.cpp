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
          calls_.FstatAt(calls_.DirFd(dir_), found->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
    } else {
      entry.is_directory = false;
    }
    return true;
  }

 private:
  SystemCalls& calls_;
  DIR* dir_;
};

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The folder part of a name, up to and including its last '/'.
std::string FolderOf(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
}

}  // namespace

PosixFileSystem::~PosixFileSystem() {
  if (listed_fd_ >= 0) calls_.Close(listed_fd_);
}

bool PosixFileSystem::IsDirectory(const std::string& path) {
  struct stat info;
  return calls_.Stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::unique_ptr<FolderEnumeration> PosixFileSystem::OpenFolder(const std::string& path) {
  DIR* dir = calls_.OpenDirAt(AT_FDCWD, path.c_str());
  if (dir == nullptr) return nullptr;
  if (listed_fd_ >= 0) calls_.Close(listed_fd_);
  listed_fd_ = calls_.Dup(calls_.DirFd(dir));
  listed_folder_ = path.empty() || path.back() == '/' ? path : path + '/';
  return std::make_unique<PosixFolderEnumeration>(calls_, dir);
}

PosixFileSystem::TEntry PosixFileSystem::Locate(const std::string& path) const {
  const std::size_t name_start = listed_folder_.size();
  if (listed_fd_ >= 0 && path.size() > name_start &&
      std::memcmp(path.data(), listed_folder_.data(), name_start) == 0 &&
      path.find('/', name_start) == std::string::npos) {
    return {listed_fd_, path.c_str() + name_start};
  }
  return {AT_FDCWD, path.c_str()};
}

bool PosixFileSystem::Exists(const TEntry& entry) {
  struct stat info;
  return calls_.FstatAt(entry.dir_fd, entry.name, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

int PosixFileSystem::MoveNoReplace(const TEntry& from, const TEntry& to) {
  const char* old_name = from.name;
  const char* new_name = to.name;
  if (calls_.RenameAt2(from.dir_fd, old_name, to.dir_fd, new_name, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system does not know the flag (NFS, many FUSE file systems). A hard link
  // under the new name fails when that name exists, so link-then-unlink never replaces.
  if (calls_.LinkAt(from.dir_fd, old_name, to.dir_fd, new_name) == 0) {
    if (calls_.UnlinkAt(from.dir_fd, old_name) == 0) return 0;
    const int error = errno;
    calls_.UnlinkAt(to.dir_fd, new_name);  // leave the file under its old name alone
    return error;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) return errno;
  // Hard links are refused too (vfat, exFAT). The last resort checks that the new name is
  // free and then renames: the one way here in which another program's file that appears
  // at that name in between could be replaced.
  if (Exists(to)) return EEXIST;
  if (errno != ENOENT) return errno;
  return calls_.RenameAt(from.dir_fd, old_name, to.dir_fd, new_name) == 0 ? 0 : errno;
}

bool PosixFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  const TEntry old_entry = Locate(from);
  // As on Windows, renaming a file to the name it has succeeds and changes nothing.
  if (from == to) return Exists(old_entry);
  const TEntry new_entry = Locate(to);
  const int error = MoveNoReplace(old_entry, new_entry);
  if (error == 0) return true;
  if (error == EEXIST && old_entry.dir_fd == new_entry.dir_fd &&
      EqualIgnoringAsciiCase(old_entry.name, new_entry.name)) {
    return RenameCaseOnly(old_entry, new_entry);
  }
  return false;
}

// On a case-insensitive file system (vfat, exFAT) a new name that differs from the old
// one only in letter case names the file itself, and the kernel reports it as taken.
// The file then moves through a temporary name in the same folder; every step refuses
// to replace anything, and a failed second step puts the file back.
bool PosixFileSystem::RenameCaseOnly(const TEntry& from, const TEntry& to) {
  struct stat old_info;
  struct stat new_info;
  if (calls_.FstatAt(from.dir_fd, from.name, &old_info, AT_SYMLINK_NOFOLLOW) != 0 ||
      calls_.FstatAt(to.dir_fd, to.name, &new_info, AT_SYMLINK_NOFOLLOW) != 0 ||
      old_info.st_dev != new_info.st_dev || old_info.st_ino != new_info.st_ino) {
    return false;  // another file has the new name
  }
  std::string temporary_name;
  TEntry temporary{to.dir_fd, nullptr};
  for (int attempt = 0;; ++attempt) {
    if (attempt == 100) return false;
    temporary_name =
        FolderOf(to.name) + ".tovrel-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    temporary.name = temporary_name.c_str();
    const int error = MoveNoReplace(from, temporary);
    if (error == 0) break;
    if (error != EEXIST) return false;
  }
  if (MoveNoReplace(temporary, to) != 0) {
    MoveNoReplace(temporary, from);
    return false;
  }
  return FolderHoldsExactly(to);
}

// Whether the folder holds an entry with exactly the bytes of `entry`'s name: on a
// case-insensitive file system a lookup finds the file under any letter case.
bool PosixFileSystem::FolderHoldsExactly(const TEntry& entry) {
  const std::string folder = FolderOf(entry.name);
  const std::string_view name = std::string_view(entry.name).substr(folder.size());
  DIR* dir = calls_.OpenDirAt(entry.dir_fd, folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return false;
  PosixFolderEnumeration enumeration(calls_, dir);
  TFolderEntry found;
  while (enumeration.Next(found)) {
    if (found.name == name) return true;
  }
  return false;
}

}  // namespace tovrel
