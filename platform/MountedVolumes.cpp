#include "platform/MountedVolumes.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/FolderItems.h"

namespace tovrel {
namespace {

// The device of the folder `path` leads to, or nothing when it is no folder. A mount point
// lies on another device than the folder that holds it.
std::optional<dev_t> FolderDevice(const std::string& path, SystemCalls& calls) {
  struct stat info;
  if (calls.Stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return info.st_dev;
}

// The folders of `folder` (ending in '/') in the order of their names' bytes, with the device
// each lies on. Links are left out: a link to a mount point is no mount point of its own.
std::vector<std::pair<std::string, dev_t>> FoldersIn(const std::string& folder,
                                                     SystemCalls& calls) {
  std::vector<std::pair<std::string, dev_t>> folders;
  for (const TFolderItem& item : ListFolderItems(folder, calls).items) {
    if (!item.is_directory || item.is_link) continue;
    const std::string path = folder + item.name + '/';
    if (const std::optional<dev_t> device = FolderDevice(path, calls)) {
      folders.emplace_back(path, *device);
    }
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

}  // namespace

std::vector<std::string> ListMountedVolumes(const std::vector<std::string>& roots,
                                            SystemCalls& calls) {
  std::vector<std::string> volumes;
  for (const std::string& root : roots) {
    const std::optional<dev_t> root_device = FolderDevice(root, calls);
    if (!root_device) continue;
    for (const auto& [folder, device] : FoldersIn(root, calls)) {
      if (device != *root_device) {
        volumes.push_back(folder);
        continue;
      }
      for (const auto& [inner, inner_device] : FoldersIn(folder, calls)) {
        if (inner_device != device) volumes.push_back(inner);
      }
    }
  }
  return volumes;
}

}  // namespace tovrel
