#include "platform/FolderItems.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tovrel {
namespace {

void TakeTimes(const struct stat& info, TFolderItem& item) {
  item.size = static_cast<std::int64_t>(info.st_size);
  item.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec);
}

// What the link `path` holds; empty when it cannot be read. Targets are short: a buffer of
// PATH_MAX holds every one that the kernel would follow.
std::string LinkTarget(const std::string& path, SystemCalls& calls) {
  std::vector<char> buffer(4096);
  const long length = calls.Readlink(path.c_str(), buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return std::string();
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

TFolderListing ListFolderItems(const std::string& folder, SystemCalls& calls) {
  TFolderListing listing;
  DIR* dir = calls.OpenDirAt(AT_FDCWD, folder.c_str());
  if (dir == nullptr) {
    listing.error = errno != 0 ? errno : EIO;
    return listing;
  }
  const int dir_fd = calls.DirFd(dir);
  for (;;) {
    // readdir() leaves errno alone at the end of the folder and sets it on a failure.
    errno = 0;
    const struct dirent* found = calls.ReadDir(dir);
    if (found == nullptr) {
      listing.error = errno;
      break;
    }
    const char* name = found->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    TFolderItem& item = listing.items.emplace_back();
    item.name = name;
    const unsigned char type = found->d_type;
    struct stat info;
    if (calls.FstatAt(dir_fd, name, &info, 0) == 0) {
      item.is_directory = S_ISDIR(info.st_mode);
      TakeTimes(info, item);
    } else if (calls.FstatAt(dir_fd, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      TakeTimes(info, item);  // a link whose target is gone
    } else {
      // A folder that may be read but not searched (mode r--) names its entries and
      // answers nothing about them; the entry's type is all there is.
      item.is_directory = type == DT_DIR;
    }
    // Where the folder does not say an entry's type (some FUSE file systems), the entry
    // itself is asked whether it is a link.
    item.is_link =
        type == DT_LNK ||
        (type == DT_UNKNOWN && calls.FstatAt(dir_fd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISLNK(info.st_mode));
    if (item.is_link) {
      const bool ends_in_slash = !folder.empty() && folder.back() == '/';
      item.link_target = LinkTarget(folder + (ends_in_slash ? "" : "/") + item.name, calls);
    }
  }
  calls.CloseDir(dir);
  return listing;
}

bool IsFolderPath(const std::string& path, SystemCalls& calls) {
  struct stat info;
  return calls.Stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path, SystemCalls& calls) {
  return LookUpError(path, calls) == 0;
}

int LookUpError(const std::string& path, SystemCalls& calls) {
  struct stat info;
  if (calls.FstatAt(AT_FDCWD, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return 0;
  return errno != 0 ? errno : EIO;
}

std::string CurrentFolder(SystemCalls& calls) {
  std::string buffer(4096, '\0');
  for (;;) {
    if (calls.GetCwd(buffer.data(), buffer.size()) != nullptr) break;
    if (errno != ERANGE || buffer.size() >= (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  if (buffer.empty() || buffer.front() != '/') return std::string();  // "(unreachable)/..."
  if (buffer.back() != '/') buffer += '/';
  return buffer;
}

}  // namespace tovrel
