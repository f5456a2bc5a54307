/*
 * Answers path and process questions by one system call or the path's text, and wraps opened
 * directories for renaming.
 */
#include "platform/PosixFileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/PosixFolder.h"

namespace tovrel {

bool PosixFileSystem::IsDirectory(const std::string& path) {
  struct stat info;
  return calls_.Stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::unique_ptr<Folder> PosixFileSystem::OpenFolder(const std::string& path) {
  DIR* dir = calls_.OpenDirAt(AT_FDCWD, path.c_str());
  if (dir == nullptr) return nullptr;
  // The PosixFolder takes over `dir` and closes it in its destructor.
  return std::make_unique<PosixFolder>(calls_, dir, cp_);
}

bool PosixFileSystem::IsHidden(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // In "/a/.b" the name starts at 3; after a final '/' it is empty, so not hidden.
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return name < path.size() && path[name] == '.';
}

}  // namespace tovrel

namespace tovrel {

// Signal 0 only tests for existence; a pid of 0 or below would address process groups.
bool PosixFileSystem::IsProcessRunning(long pid) {
  // EPERM: it runs, under another user.
  return pid > 0 && (calls_.Kill(pid, 0) == 0 || errno == EPERM);
}

}  // namespace tovrel
