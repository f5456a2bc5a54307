#pragma once

#include <dirent.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace tovrel {

// The one gate through which the program calls the kernel for files and folders. Each
// method is the system call of the same name; a test derives from this class and makes
// one of them fail with the error it wants to see handled.
class SystemCalls {
 public:
  virtual ~SystemCalls() = default;

  virtual int Stat(const char* path, struct stat* info);
  virtual int FstatAt(int dir_fd, const char* path, struct stat* info, int flags);
  virtual int FstatFs(int fd, struct statfs* info);
  // openat(); the mode matters only when `flags` holds O_CREAT.
  virtual int OpenAt(int dir_fd, const char* path, int flags, unsigned int mode);
  // opendir() of `path` looked up from `dir_fd` (AT_FDCWD: the current directory).
  virtual DIR* OpenDirAt(int dir_fd, const char* path);
  virtual struct dirent* ReadDir(DIR* dir);
  virtual int CloseDir(DIR* dir);
  virtual int DirFd(DIR* dir);
  virtual int Dup(int fd);
  virtual int Close(int fd);
  virtual int RenameAt2(int old_dir_fd, const char* old_path, int new_dir_fd, const char* new_path,
                        unsigned int flags);
  virtual int RenameAt(int old_dir_fd, const char* old_path, int new_dir_fd, const char* new_path);
  virtual int LinkAt(int old_dir_fd, const char* old_path, int new_dir_fd, const char* new_path);
  virtual int UnlinkAt(int dir_fd, const char* path);
  virtual long Readlink(const char* path, char* buffer, unsigned long size);
  virtual int Chdir(const char* path);
  virtual char* GetCwd(char* buffer, unsigned long size);
  virtual int Pipe2(int fds[2], int flags);
  virtual long Read(int fd, void* buffer, unsigned long size);
  virtual int SigAction(int signal, const struct sigaction* action, struct sigaction* old_action);
  // kill(): with signal 0, whether the process exists.
  virtual int Kill(long pid, int signal);
  virtual unsigned int GetUid();
  // getpwuid_r(): the user's entry of the password database (files, NSS), in `buffer`.
  virtual int GetPwUidR(unsigned int uid, struct passwd* entry, char* buffer, unsigned long size,
                        struct passwd** result);

  // The calls as the kernel answers them.
  static SystemCalls& Real();
};

}  // namespace tovrel
