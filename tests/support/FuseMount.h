#pragma once

#include <string>
#include <vector>

namespace tovrel::testing {

// A fresh FAT, exFAT or NTFS image of a few MiB, mounted through a FUSE driver for as long as the
// object lives, then unmounted and removed, whatever the test did. Nothing is installed:
// when /dev/fuse, a program or the mount itself is missing, mounted() is false and
// why_not() says what was missing, for the test to skip with.
class FuseMount {
 public:
  enum TDriver {
    kFusefat,    // vfat through fusefat: no RENAME_NOREPLACE, no hard links
    kExfatFuse,  // exFAT through exfat-fuse, which needs a loop device
    kNtfs3g,     // NTFS through ntfs-3g: hard links, but no RENAME_NOREPLACE
  };

  FuseMount(TDriver driver, int mebibytes);
  ~FuseMount();
  FuseMount(const FuseMount&) = delete;
  FuseMount& operator=(const FuseMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }
  // The mounted folder, ending in '/'.
  const std::string& path() const { return path_; }

  static const char* Name(TDriver driver);

 private:
  // Runs a program found on PATH; true when it exits with 0. Its output goes to a file, as
  // a FUSE driver that goes into the background keeps what it was given open.
  bool Run(const std::vector<std::string>& command);
  bool Mount(TDriver driver, int mebibytes);
  bool IsMountPoint() const;

  std::string folder_;  // the image and the mount point, under the temporary folder
  std::string path_;
  std::string loop_device_;
  std::string why_not_;
  std::string output_;  // what the last program run wrote
  bool mounted_ = false;
};

}  // namespace tovrel::testing
