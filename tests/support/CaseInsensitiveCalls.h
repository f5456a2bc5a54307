#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/SystemCalls.h"

namespace tovrel::testing {

// Makes one real folder behave like a FAT file system through FUSE (fusefat, exfat-fuse): a
// name finds an entry whatever its letter case, RENAME_NOREPLACE and hard links are not
// supported, and rename() replaces what it finds, as POSIX says. Names are those of the
// folder given, looked up from the descriptor the caller passes (the listed folder's).
//
// Each lookup costs one hash probe, so that a benchmark of a large batch measures the
// batch and not the gate.
class CaseInsensitiveCalls : public SystemCalls {
 public:
  struct TOptions {
    // The file system stores every new name in capitals, as FAT does without long names,
    // so a rename "succeeds" without giving the name asked for.
    bool upper_case_only = false;
    // Every spelling of a name reports an inode of its own, as through fusefat and
    // exfat-fuse, whose inode numbers are FUSE's numbers for each name looked up.
    bool inode_per_spelling = false;
  };

  CaseInsensitiveCalls(const std::string& folder, TOptions options) : options_(options) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) entries_[Folded(entry->d_name)] = entry->d_name;
    closedir(dir);
  }

  // How many entries the program has read from folders through this gate.
  long readdir_calls = 0;

  int FstatAt(int dir_fd, const char* path, struct stat* info, int flags) override {
    const std::string* real = Resolve(path);
    if (real == nullptr) return Fail(ENOENT);
    if (SystemCalls::FstatAt(dir_fd, real->c_str(), info, flags) != 0) return -1;
    if (options_.inode_per_spelling && *real != path) {
      info->st_ino ^= static_cast<ino_t>(std::hash<std::string>()(path)) | 1u << 30;
    }
    return 0;
  }
  int OpenAt(int dir_fd, const char* path, int flags, unsigned int mode) override {
    if (const std::string* real = Resolve(path)) {
      if ((flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) return Fail(EEXIST);
      return SystemCalls::OpenAt(dir_fd, real->c_str(), flags, mode);
    }
    if ((flags & O_CREAT) == 0) return Fail(ENOENT);
    const std::string stored = Stored(path);
    const int fd = SystemCalls::OpenAt(dir_fd, stored.c_str(), flags, mode);
    if (fd >= 0) entries_[Folded(stored)] = stored;
    return fd;
  }
  struct dirent* ReadDir(DIR* dir) override {
    ++readdir_calls;
    return SystemCalls::ReadDir(dir);
  }
  int RenameAt2(int, const char*, int, const char*, unsigned int) override { return Fail(EINVAL); }
  int LinkAt(int, const char*, int, const char*) override { return Fail(EPERM); }
  int UnlinkAt(int dir_fd, const char* path) override {
    const std::string* real = Resolve(path);
    if (real == nullptr) return Fail(ENOENT);
    if (SystemCalls::UnlinkAt(dir_fd, real->c_str()) != 0) return -1;
    entries_.erase(Folded(*real));
    return 0;
  }
  int RenameAt(int old_dir_fd, const char* old_path, int new_dir_fd,
               const char* new_path) override {
    const std::string* found = Resolve(old_path);
    if (found == nullptr) return Fail(ENOENT);
    const std::string from = *found;
    const std::string to = Stored(new_path);
    // The real rename replaces an entry of exactly the new name; one that differs from it in
    // letter case is replaced here.
    const std::string* taken = Resolve(to.c_str());
    if (taken != nullptr && *taken != from && *taken != to) {
      if (SystemCalls::UnlinkAt(new_dir_fd, taken->c_str()) != 0) return -1;
      entries_.erase(Folded(to));
    }
    if (SystemCalls::RenameAt(old_dir_fd, from.c_str(), new_dir_fd, to.c_str()) != 0) return -1;
    entries_.erase(Folded(from));
    entries_[Folded(to)] = to;
    return 0;
  }

 private:
  static std::string Folded(std::string name) {
    for (char& c : name) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return name;
  }

  // The entry that `name` finds, whatever its letter case, or null.
  const std::string* Resolve(const char* name) const {
    const auto found = entries_.find(Folded(name));
    return found == entries_.end() ? nullptr : &found->second;
  }

  // The name the file system stores for `name`.
  std::string Stored(const char* name) const {
    std::string stored = name;
    if (options_.upper_case_only) {
      for (char& c : stored) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
      }
    }
    return stored;
  }

  static int Fail(int error) {
    errno = error;
    return -1;
  }

  TOptions options_;
  // Folded name -> the name as stored.
  std::unordered_map<std::string, std::string> entries_;
};

}  // namespace tovrel::testing
