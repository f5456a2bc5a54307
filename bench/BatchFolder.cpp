#include "bench/BatchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace tovrel::bench {
namespace {

constexpr const char* kDecoyFiles[] = {"decoy.png", "notes.txt", "DSC_9999.JPEG", "readme"};
constexpr const char* kDecoyFolder = "album.jpg";

}  // namespace

std::map<std::string, std::uint64_t> ReadEntries(const std::string& folder) {
  std::map<std::string, std::uint64_t> entries;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) throw std::runtime_error("cannot read " + folder);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") entries[name] = entry->d_ino;
  }
  closedir(dir);
  return entries;
}

BatchFolder::BatchFolder(const std::string& parent, int count) : count_(count) {
  std::string pattern = parent + "/tovrel-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot create a folder in " + parent);
  path_ = pattern + "/";
  const int dir_fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
  const auto create = [&](const std::string& name) {
    const int fd = openat(dir_fd, name.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path_ + name);
    close(fd);
  };
  for (int i = 1; i <= count; ++i) create(PhotoName(i));
  for (const char* name : kDecoyFiles) create(name);
  mkdirat(dir_fd, kDecoyFolder, 0755);
  // Let the kernel write back what creating the files left to do, so that the timed
  // batch does not pay for it.
  syncfs(dir_fd);
  close(dir_fd);
  before_ = ReadEntries(path_);
}

BatchFolder::~BatchFolder() {
  const int dir_fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
  for (const auto& [name, inode] : ReadEntries(path_)) {
    unlinkat(dir_fd, name.c_str(), name == kDecoyFolder ? AT_REMOVEDIR : 0);
  }
  close(dir_fd);
  rmdir(path_.c_str());
}

std::string BatchFolder::Verify(TBenchMode mode) const {
  const std::map<std::string, std::uint64_t> after = ReadEntries(path_);
  if (after.size() != before_.size()) {
    return std::to_string(before_.size()) + " entries before, " + std::to_string(after.size()) +
           " after";
  }
  for (int i = 1; i <= count_; ++i) {
    const std::string old_name = PhotoName(i);
    const std::string expected = ExpectedName(mode, i, count_);
    const auto found = after.find(expected);
    if (found == after.end()) return "no file is named " + expected;
    // The batch is numbered in name order, which is the photos' own.
    if (found->second != before_.at(old_name)) return expected + " is not the right file";
  }
  for (const char* name : kDecoyFiles) {
    if (after.count(name) == 0 || after.at(name) != before_.at(name))
      return std::string("decoy ") + name + " changed";
  }
  if (after.count(kDecoyFolder) == 0) return "the sub-folder was renamed";
  return "";
}

}  // namespace tovrel::bench
