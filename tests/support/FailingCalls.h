#pragma once

#include <fcntl.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/SystemCalls.h"

namespace tovrel::testing {

// The real system calls, except those a test tells to fail with an error number.
class FailingCalls : public SystemCalls {
 public:
  int renameat2_error = 0;
  int renameat2_fail_from = 1;    // with renameat2_error: the first call that fails (1-based)
  int renameat2_fail_count = -1;  // how many calls fail from there on; -1: all of them
  int link_error = 0;
  int unlink_error = 0;  // fails the first unlink only, so that an undo can run
  int stat_error = 0;
  int dup_error = 0;
  int open_error = 0;                // fails every openat() that creates a file
  int rename_error = 0;              // fails every plain rename()
  bool rename_moves_anyway = false;  // with rename_error: the failing rename moves the file
  int fstatat_error = 0;             // fails every fstatat() of a name other than "."
  int readdir_after = -1;            // entries delivered before reading fails; -1: never fails
  bool unknown_types = false;
  int renameat2_calls = 0;
  int links = 0;
  int renames = 0;  // plain rename(), the last resort
  int creates = 0;  // openat() with O_CREAT
  // Runs just before every plain rename, as another program that acts at that moment.
  std::function<void(int new_fd, const char* new_path)> before_rename;
  // Runs just before every hard link, and every unlink, likewise.
  std::function<void(int new_fd, const char* new_path)> before_link;
  std::function<void(int fd, const char* path)> before_unlink;
  // The new name of every rename asked for, with the flag or without, in order.
  std::vector<std::string> rename_targets;

  int RenameAt2(int old_fd, const char* old_path, int new_fd, const char* new_path,
                unsigned int flags) override {
    ++renameat2_calls;
    rename_targets.emplace_back(new_path);
    const bool in_range =
        renameat2_calls >= renameat2_fail_from &&
        (renameat2_fail_count < 0 || renameat2_calls < renameat2_fail_from + renameat2_fail_count);
    if (renameat2_error != 0 && in_range) return Fail(renameat2_error);
    return SystemCalls::RenameAt2(old_fd, old_path, new_fd, new_path, flags);
  }
  int LinkAt(int old_fd, const char* old_path, int new_fd, const char* new_path) override {
    ++links;
    if (before_link) before_link(new_fd, new_path);
    if (link_error != 0) return Fail(link_error);
    return SystemCalls::LinkAt(old_fd, old_path, new_fd, new_path);
  }
  int UnlinkAt(int fd, const char* path) override {
    if (before_unlink) before_unlink(fd, path);
    if (unlink_error != 0) {
      const int error = unlink_error;
      unlink_error = 0;
      return Fail(error);
    }
    return SystemCalls::UnlinkAt(fd, path);
  }
  int RenameAt(int old_fd, const char* old_path, int new_fd, const char* new_path) override {
    ++renames;
    rename_targets.emplace_back(new_path);
    if (before_rename) before_rename(new_fd, new_path);
    if (rename_error != 0) {
      // As fusefat can: the driver reports an error after it has moved the file.
      if (rename_moves_anyway) SystemCalls::RenameAt(old_fd, old_path, new_fd, new_path);
      return Fail(rename_error);
    }
    return SystemCalls::RenameAt(old_fd, old_path, new_fd, new_path);
  }
  int OpenAt(int dir_fd, const char* path, int flags, unsigned int mode) override {
    if ((flags & O_CREAT) != 0) {
      ++creates;
      if (open_error != 0) return Fail(open_error);
    }
    return SystemCalls::OpenAt(dir_fd, path, flags, mode);
  }
  int Dup(int fd) override {
    if (dup_error != 0) return Fail(dup_error);
    return SystemCalls::Dup(fd);
  }
  int FstatAt(int dir_fd, const char* path, struct stat* info, int flags) override {
    if (fstatat_error != 0 && std::string(path) != ".") return Fail(fstatat_error);
    return SystemCalls::FstatAt(dir_fd, path, info, flags);
  }
  int Stat(const char* path, struct stat* info) override {
    if (stat_error != 0) return Fail(stat_error);
    return SystemCalls::Stat(path, info);
  }
  struct dirent* ReadDir(DIR* dir) override {
    if (readdir_after == 0) return errno = EIO, nullptr;
    if (readdir_after > 0) --readdir_after;
    struct dirent* entry = SystemCalls::ReadDir(dir);
    if (entry != nullptr && unknown_types) entry->d_type = DT_UNKNOWN;
    return entry;
  }

 private:
  static int Fail(int error) {
    errno = error;
    return -1;
  }
};

}  // namespace tovrel::testing
