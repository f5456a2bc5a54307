#include "platform/SystemCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace tovrel {

int SystemCalls::Stat(const char* path, struct stat* info) {
  return ::stat(path, info);
}

int SystemCalls::Lstat(const char* path, struct stat* info) {
  return ::lstat(path, info);
}

int SystemCalls::FstatAt(int dir_fd, const char* path, struct stat* info, int flags) {
  return ::fstatat(dir_fd, path, info, flags);
}

DIR* SystemCalls::OpenDir(const char* path) {
  return ::opendir(path);
}

struct dirent* SystemCalls::ReadDir(DIR* dir) {
  return ::readdir(dir);
}

int SystemCalls::CloseDir(DIR* dir) {
  return ::closedir(dir);
}

int SystemCalls::RenameAt2(int old_dir_fd, const char* old_path, int new_dir_fd,
                           const char* new_path, unsigned int flags) {
  return ::renameat2(old_dir_fd, old_path, new_dir_fd, new_path, flags);
}

int SystemCalls::Rename(const char* old_path, const char* new_path) {
  return ::rename(old_path, new_path);
}

int SystemCalls::Link(const char* old_path, const char* new_path) {
  return ::link(old_path, new_path);
}

int SystemCalls::Unlink(const char* path) {
  return ::unlink(path);
}

long SystemCalls::Readlink(const char* path, char* buffer, unsigned long size) {
  return ::readlink(path, buffer, size);
}

int SystemCalls::Chdir(const char* path) {
  return ::chdir(path);
}

SystemCalls& SystemCalls::Real() {
  static SystemCalls real;
  return real;
}

}  // namespace tovrel
