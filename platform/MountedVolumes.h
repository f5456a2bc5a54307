#pragma once

#include <string>
#include <vector>

#include "platform/SystemCalls.h"

namespace tovrel {

// The folders under which Linux desktops mount volumes: udisks puts a USB stick at
// /media/USER/LABEL (Debian, Ubuntu) or /run/media/USER/LABEL (Fedora, Arch), and an
// administrator mounts disks at /mnt/NAME.
inline const std::vector<std::string> kVolumeRoots = {"/media/", "/run/media/", "/mnt/"};

// The volumes mounted under each of `roots` (folders ending in '/'), as a file manager lists
// them: each folder in a root that is a mount point, and where a folder of a root is none
// (the per-user folder /media/USER), each of its folders that is one. Paths end in '/',
// in the order of the roots and, within one, of their names' bytes. A root that is missing
// or cannot be read holds none.
std::vector<std::string> ListMountedVolumes(const std::vector<std::string>& roots = kVolumeRoots,
                                            SystemCalls& calls = SystemCalls::Real());

}  // namespace tovrel
