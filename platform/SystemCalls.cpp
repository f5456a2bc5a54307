#include "platform/SystemCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace tovrel {

int SystemCalls::Stat(const char* path, struct stat* info) {
  return ::stat(path, info);
}

int SystemCalls::FstatAt(int dir_fd, const char* path, struct stat* info, int flags) {
  return ::fstatat(dir_fd, path, info, flags);
}

int SystemCalls::OpenAt(int dir_fd, const char* path, int flags, unsigned int mode) {
  return ::openat(dir_fd, path, flags, static_cast<mode_t>(mode));
}

int SystemCalls::FstatFs(int fd, struct statfs* info) {
  return ::fstatfs(fd, info);
}

DIR* SystemCalls::OpenDirAt(int dir_fd, const char* path) {
  const int fd = ::openat(dir_fd, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) ::close(fd);
  return dir;
}

struct dirent* SystemCalls::ReadDir(DIR* dir) {
  return ::readdir(dir);
}

int SystemCalls::CloseDir(DIR* dir) {
  return ::closedir(dir);
}

int SystemCalls::DirFd(DIR* dir) {
  return ::dirfd(dir);
}

int SystemCalls::Dup(int fd) {
  return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

int SystemCalls::Close(int fd) {
  return ::close(fd);
}

int SystemCalls::RenameAt2(int old_dir_fd, const char* old_path, int new_dir_fd,
                           const char* new_path, unsigned int flags) {
  return ::renameat2(old_dir_fd, old_path, new_dir_fd, new_path, flags);
}

int SystemCalls::RenameAt(int old_dir_fd, const char* old_path, int new_dir_fd,
                          const char* new_path) {
  return ::renameat(old_dir_fd, old_path, new_dir_fd, new_path);
}

int SystemCalls::LinkAt(int old_dir_fd, const char* old_path, int new_dir_fd,
                        const char* new_path) {
  return ::linkat(old_dir_fd, old_path, new_dir_fd, new_path, 0);
}

int SystemCalls::UnlinkAt(int dir_fd, const char* path) {
  return ::unlinkat(dir_fd, path, 0);
}

long SystemCalls::Readlink(const char* path, char* buffer, unsigned long size) {
  return ::readlink(path, buffer, size);
}

int SystemCalls::Chdir(const char* path) {
  return ::chdir(path);
}

char* SystemCalls::GetCwd(char* buffer, unsigned long size) {
  return ::getcwd(buffer, size);
}

int SystemCalls::Pipe2(int fds[2], int flags) {
  return ::pipe2(fds, flags);
}

long SystemCalls::Read(int fd, void* buffer, unsigned long size) {
  return ::read(fd, buffer, size);
}

int SystemCalls::SigAction(int signal, const struct sigaction* action,
                           struct sigaction* old_action) {
  return ::sigaction(signal, action, old_action);
}

int SystemCalls::Kill(long pid, int signal) {
  return ::kill(static_cast<pid_t>(pid), signal);
}

unsigned int SystemCalls::GetUid() {
  return ::getuid();
}

int SystemCalls::GetPwUidR(unsigned int uid, struct passwd* entry, char* buffer, unsigned long size,
                           struct passwd** result) {
  return ::getpwuid_r(static_cast<uid_t>(uid), entry, buffer, size, result);
}

SystemCalls& SystemCalls::Real() {
  static SystemCalls real;
  return real;
}

}  // namespace tovrel
