#include "tests/support/FuseMount.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/FindOnPath.h"
#include "tests/support/TempFolder.h"

namespace tovrel::testing {
namespace {

std::string FirstLine(const std::string& text) {
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

const char* FuseMount::Name(TDriver driver) {
  switch (driver) {
    case kFusefat:
      return "fusefat";
    case kExfatFuse:
      return "exfat-fuse";
    case kNtfs3g:
      return "ntfs-3g";
  }
  return "?";
}

FuseMount::FuseMount(TDriver driver, int mebibytes) {
  mounted_ = Mount(driver, mebibytes);
  if (mounted_) path_ = folder_ + "mnt/";
}

FuseMount::~FuseMount() {
  const std::string mount_point = folder_ + "mnt";
  if (IsMountPoint()) {
    // The driver's own unmount first; umount when that is missing; a lazy one when the
    // mount is busy, so that no test leaves a mount behind.
    if (!Run({"fusermount", "-u", mount_point}) && !Run({"umount", mount_point})) {
      Run({"umount", "-l", mount_point});
    }
  }
  if (!loop_device_.empty()) Run({"losetup", "-d", loop_device_});
  if (!folder_.empty() && !IsMountPoint()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

bool FuseMount::Run(const std::vector<std::string>& command) {
  const std::string program = FindOnPath(command[0]);
  if (program.empty()) {
    why_not_ = command[0] + " is not on PATH";
    return false;
  }
  const std::string log = folder_ + "log";
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    why_not_ = "fork failed";
    return false;
  }
  if (child == 0) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) status = -1;
  std::ifstream in(log);
  output_.assign(std::istreambuf_iterator<char>(in), {});
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  why_not_ = command[0] + " failed (status " + std::to_string(status) + "): " + FirstLine(output_);
  return false;
}

bool FuseMount::IsMountPoint() const {
  struct stat folder;
  struct stat mount_point;
  return !folder_.empty() && stat(folder_.c_str(), &folder) == 0 &&
         stat((folder_ + "mnt").c_str(), &mount_point) == 0 && folder.st_dev != mount_point.st_dev;
}

bool FuseMount::Mount(TDriver driver, int mebibytes) {
  if (access("/dev/fuse", R_OK | W_OK) != 0) {
    why_not_ = std::string("/dev/fuse cannot be opened: ") + std::strerror(errno);
    return false;
  }
  folder_ = TempFolder::MakeFolder("tovrel-fuse-");
  if (folder_.empty()) {
    why_not_ = "mkdtemp failed";
    return false;
  }
  const std::string image = folder_ + "image";
  const std::string mount_point = folder_ + "mnt";
  const int fd = open(image.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  const bool made = fd >= 0 && ftruncate(fd, static_cast<off_t>(mebibytes) << 20) == 0;
  if (fd >= 0) close(fd);
  if (!made || mkdir(mount_point.c_str(), 0755) != 0) {
    why_not_ = "cannot make the image and its mount point under " + folder_;
    return false;
  }
  if (driver == kFusefat) {
    if (!Run({"mkfs.vfat", image}) || !Run({"fusefat", "-o", "rw+", image, mount_point})) {
      return false;
    }
  } else if (driver == kNtfs3g) {
    if (!Run({"mkntfs", "-F", "-Q", "-q", image}) || !Run({"ntfs-3g", image, mount_point})) {
      return false;
    }
  } else {
    // exfat-fuse mounts as fuseblk, which needs a block device under the image.
    if (!Run({"mkfs.exfat", "-c", "512", image}) || !Run({"losetup", "-f", "--show", image})) {
      return false;
    }
    loop_device_ = FirstLine(output_);
    if (!Run({"mount.exfat-fuse", loop_device_, mount_point})) return false;
  }
  // A driver may go into the background before the kernel has the mount.
  for (int wait = 0; wait < 200 && !IsMountPoint(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!IsMountPoint()) why_not_ = std::string(Name(driver)) + " did not mount the image";
  return IsMountPoint();
}

}  // namespace tovrel::testing
