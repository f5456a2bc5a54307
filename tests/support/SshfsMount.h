#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tovrel::testing {

// A folder served over SSH on 127.0.0.1 and mounted through sshfs for as long as the object
// lives. It makes a temporary folder with a host key and a client key of its own, starts a
// private sshd on a free port of 127.0.0.1 that takes only that client key, and mounts its
// folder `served` with sshfs's default behaviour: no option but those that let it connect
// without asking anything. That mount knows no RENAME_NOREPLACE but takes hard links, and
// its inode numbers are sshfs's own, not the server's. The destructor unmounts, stops sshd
// and every process it started, and removes the folder, whatever the test did. Nothing is
// installed: when /dev/fuse, sshd, ssh-keygen or sshfs is missing, or sshd or the mount
// fails, mounted() is false and why_not() says what was missing, for the test to skip with.
class SshfsMount {
 public:
  SshfsMount();
  ~SshfsMount();
  SshfsMount(const SshfsMount&) = delete;
  SshfsMount& operator=(const SshfsMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }
  // The mounted folder, ending in '/'.
  const std::string& path() const { return path_; }

 private:
  bool Mount();
  // Runs a program to its end, its output into `log`; true when it exits with 0.
  bool Run(const std::vector<std::string>& command, const std::string& log);
  // Starts a program in a process group of its own, its output into `log`; 0 on failure.
  pid_t Start(const std::vector<std::string>& command, const std::string& log);
  // Starts sshd on a free port of 127.0.0.1; false, with why_not_, when it does not listen.
  bool StartServer(bool use_pam);
  bool WriteServerConfig(int port, bool use_pam);
  // Mounts `served` with sshfs; false, with why_not_, when the mount does not appear.
  bool StartSshfs();
  void StopServer();
  bool IsMountPoint() const;
  // The last line of a log of this folder that says what went wrong.
  std::string LastWords(const std::string& log) const;

  std::string folder_;  // keys, configuration, logs, `served` and `mnt`
  std::string path_;
  std::string user_;
  std::string why_not_;
  int port_ = 0;
  pid_t sshd_ = 0;
  pid_t sshfs_ = 0;
  bool mounted_ = false;
};

}  // namespace tovrel::testing
