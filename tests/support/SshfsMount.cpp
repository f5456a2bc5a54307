#include "tests/support/SshfsMount.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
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
#include <sstream>
#include <thread>
#include <utility>

#include "tests/support/FindOnPath.h"
#include "tests/support/TempFolder.h"

namespace tovrel::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// sshd must be started by its absolute path, and /usr/sbin is not on every user's PATH.
constexpr const char* kServer = "/usr/sbin/sshd";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A port of 127.0.0.1 that nothing listens on now: the kernel's choice for port 0.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// Whether `child` has ended, without reaping it, so that its process id, and with it its
// process group, stays reserved until the caller reaps it.
bool HasEnded(pid_t child) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid == child;
}

bool WaitForEnd(pid_t child, milliseconds limit) {
  const auto deadline = steady_clock::now() + limit;
  while (!HasEnded(child)) {
    if (steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

// Ends the process group that `leader` started, then reaps the leader. The group holds the
// processes the leader started that did not leave it (the ssh client of sshfs, the
// connections of sshd), and only those.
void EndGroup(pid_t leader, milliseconds grace) {
  if (leader <= 0) return;
  if (!WaitForEnd(leader, grace)) kill(-leader, SIGTERM);
  if (!WaitForEnd(leader, milliseconds(2000))) kill(-leader, SIGKILL);
  kill(-leader, SIGTERM);  // what is left of the group once the leader has ended
  waitpid(leader, nullptr, 0);
}

// The processes that `ancestor` started and those they started, read from /proc, still
// running: sshd's connections, which each leave its process group for a session of their own.
std::vector<pid_t> Descendants(pid_t ancestor) {
  std::vector<std::pair<pid_t, pid_t>> parents;  // pid, parent, of every running process
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // "pid (command) state ppid ...", where the command may hold spaces and parentheses.
    const std::string stat = ReadAll("/proc/" + name + "/stat");
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos || end + 4 >= stat.size() || stat[end + 2] == 'Z') continue;
    parents.emplace_back(std::stoi(name), std::atoi(stat.c_str() + end + 4));
  }
  std::vector<pid_t> found{ancestor};
  for (std::size_t next = 0; next < found.size(); ++next) {
    for (const auto& [pid, parent] : parents) {
      if (parent == found[next]) found.push_back(pid);
    }
  }
  found.erase(found.begin());
  return found;
}

}  // namespace

SshfsMount::SshfsMount() {
  mounted_ = Mount();
  if (mounted_) path_ = folder_ + "mnt/";
}

SshfsMount::~SshfsMount() {
  if (IsMountPoint()) {
    const std::string mount_point = folder_ + "mnt";
    const std::string log = folder_ + "unmount.log";
    // A lazy unmount when the mount is busy, so that no test leaves a mount behind.
    if (!Run({"fusermount3", "-u", mount_point}, log) &&
        !Run({"fusermount", "-u", mount_point}, log) && !Run({"umount", mount_point}, log)) {
      Run({"umount", "-l", mount_point}, log);
    }
  }
  // Once unmounted sshfs ends by itself, and with it its ssh client and then sshd's
  // connection; sshd itself runs until it is told to end.
  EndGroup(sshfs_, milliseconds(5000));
  StopServer();
  if (!folder_.empty() && !IsMountPoint()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

pid_t SshfsMount::Start(const std::vector<std::string>& command, const std::string& log) {
  const std::string program = FindOnPath(command[0]);
  if (program.empty()) {
    why_not_ = command[0] + " is not on PATH";
    return 0;
  }
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    why_not_ = "fork failed";
    return 0;
  }
  if (child == 0) {
    // Its own process group, for the destructor to end with everything it started; and an
    // end of its own should the test program die first.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  setpgid(child, child);
  return child;
}

bool SshfsMount::Run(const std::vector<std::string>& command, const std::string& log) {
  const pid_t child = Start(command, log);
  if (child == 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) status = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  why_not_ = command[0] + " failed (status " + std::to_string(status) + "): " + LastWords(log);
  return false;
}

std::string SshfsMount::LastWords(const std::string& log) const {
  std::istringstream lines(ReadAll(log));
  std::string last;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.rfind("Server listening", 0) != 0) last = line;
  }
  return last.empty() ? "(nothing in " + log + ")" : last;
}

bool SshfsMount::IsMountPoint() const {
  struct stat folder;
  struct stat mount_point;
  if (folder_.empty() || stat(folder_.c_str(), &folder) != 0) return false;
  // A mount whose sshfs has ended answers nothing but ENOTCONN, and must still be unmounted.
  if (stat((folder_ + "mnt").c_str(), &mount_point) != 0) return errno == ENOTCONN;
  return folder.st_dev != mount_point.st_dev;
}

bool SshfsMount::WriteServerConfig(int port, bool use_pam) {
  // Quoted, for a temporary folder with spaces in its path.
  const auto quoted = [](const std::string& path) { return "\"" + path + "\""; };
  std::ofstream config(folder_ + "sshd_config", std::ios::trunc);
  config << "ListenAddress 127.0.0.1:" << port << "\n"
         << "HostKey " << quoted(folder_ + "host_key") << "\n"
         << "AuthorizedKeysFile " << quoted(folder_ + "authorized_keys") << "\n"
         << "PidFile none\n"
         << "AllowUsers " << user_ << "\n"
         << "AuthenticationMethods publickey\n"
         << "PasswordAuthentication no\n"
         << "KbdInteractiveAuthentication no\n"
         // The tests run as root in CI.
         << "PermitRootLogin prohibit-password\n"
         // PAM only where the account has no password at all, as root often has not: sshd
         // alone refuses a locked account even for a key.
         << "UsePAM " << (use_pam ? "yes" : "no")
         << "\n"
         // The keys live under the temporary folder, which is not a home folder.
         << "StrictModes no\n"
         << "Subsystem sftp internal-sftp\n"
         << "AllowTcpForwarding no\n"
         << "X11Forwarding no\n"
         << "PermitTTY no\n"
         << "PrintMotd no\n";
  config.close();
  if (!config) why_not_ = "cannot write " + folder_ + "sshd_config";
  return static_cast<bool>(config);
}

bool SshfsMount::StartServer(bool use_pam) {
  const std::string log = folder_ + "sshd.log";
  // Another program may take the free port before sshd does; then another port.
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = FreePort();
    if (port_ == 0) {
      why_not_ = std::string("no free port on 127.0.0.1: ") + std::strerror(errno);
      return false;
    }
    if (!WriteServerConfig(port_, use_pam)) return false;
    sshd_ = Start({kServer, "-D", "-e", "-f", folder_ + "sshd_config"}, log);
    if (sshd_ == 0) return false;
    const std::string listening = "Server listening on 127.0.0.1 port " + std::to_string(port_);
    const auto deadline = steady_clock::now() + milliseconds(5000);
    while (ReadAll(log).find(listening) == std::string::npos && !HasEnded(sshd_) &&
           steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(10));
    }
    if (ReadAll(log).find(listening) != std::string::npos) return true;
    EndGroup(sshd_, milliseconds(0));
    sshd_ = 0;
    if (ReadAll(log).find("Address already in use") == std::string::npos) {
      why_not_ = "sshd did not start: " + LastWords(log);
      return false;
    }
  }
  why_not_ = "sshd found no free port on 127.0.0.1";
  return false;
}

void SshfsMount::StopServer() {
  if (sshd_ <= 0) return;
  // A connection ends by itself once its client has; one that has not after a while is
  // ended here.
  const auto deadline = steady_clock::now() + milliseconds(2000);
  std::vector<pid_t> connections = Descendants(sshd_);
  while (!connections.empty() && steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(10));
    connections = Descendants(sshd_);
  }
  for (const pid_t connection : connections) kill(connection, SIGTERM);
  EndGroup(sshd_, milliseconds(0));
  sshd_ = 0;
}

bool SshfsMount::StartSshfs() {
  const std::string log = folder_ + "sshfs.log";
  // -f keeps sshfs in the foreground, as this object's child; -F /dev/null keeps the user's
  // ssh configuration out. The -o options are only those that let ssh connect without asking;
  // every other behaviour is sshfs's default.
  sshfs_ = Start({"sshfs", "-f", "-F", "/dev/null", "-p", std::to_string(port_), "-o",
                  "IdentityFile=" + folder_ + "client_key", "-o", "StrictHostKeyChecking=no", "-o",
                  "UserKnownHostsFile=/dev/null", "-o", "BatchMode=yes",
                  user_ + "@127.0.0.1:" + folder_ + "served", folder_ + "mnt"},
                 log);
  if (sshfs_ == 0) return false;
  const auto deadline = steady_clock::now() + milliseconds(10000);
  while (!IsMountPoint() && !HasEnded(sshfs_) && steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(10));
  }
  if (IsMountPoint()) return true;
  why_not_ = std::string("sshfs did not mount") + (HasEnded(sshfs_) ? ": " : " within 10 s: ") +
             LastWords(log) + " (sshd: " + LastWords(folder_ + "sshd.log") + ")";
  EndGroup(sshfs_, milliseconds(0));
  sshfs_ = 0;
  return false;
}

bool SshfsMount::Mount() {
  if (access("/dev/fuse", R_OK | W_OK) != 0) {
    why_not_ = std::string("/dev/fuse cannot be opened: ") + std::strerror(errno);
    return false;
  }
  if (access(kServer, X_OK) != 0) {
    why_not_ = std::string(kServer) + " is missing (package openssh-server)";
    return false;
  }
  for (const char* program : {"ssh-keygen", "ssh", "sshfs"}) {
    if (FindOnPath(program).empty()) {
      why_not_ = std::string(program) + " is not on PATH (package " +
                 (std::strcmp(program, "sshfs") == 0 ? "sshfs" : "openssh-client") + ")";
      return false;
    }
  }
  const struct passwd* user = getpwuid(geteuid());
  if (user == nullptr) {
    why_not_ = "the current user has no entry in the user database";
    return false;
  }
  user_ = user->pw_name;

  folder_ = TempFolder::MakeFolder("tovrel-sshfs-");
  if (folder_.empty()) {
    why_not_ = "mkdtemp failed";
    return false;
  }
  if (mkdir((folder_ + "served").c_str(), 0755) != 0 ||
      mkdir((folder_ + "mnt").c_str(), 0755) != 0) {
    why_not_ = "cannot make the served folder and the mount point under " + folder_;
    return false;
  }
  const std::string keygen_log = folder_ + "ssh-keygen.log";
  for (const char* key : {"host_key", "client_key"}) {
    if (!Run({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "tovrel-test", "-f",
              folder_ + key},
             keygen_log)) {
      return false;
    }
  }
  {
    std::ofstream authorized(folder_ + "authorized_keys", std::ios::trunc);
    authorized << ReadAll(folder_ + "client_key.pub");
  }
  // sshd started as root confines each connection to /run/sshd, which only its own service
  // makes, at boot.
  if (geteuid() == 0 && mkdir("/run/sshd", 0755) != 0 && errno != EEXIST) {
    why_not_ = std::string("cannot make /run/sshd: ") + std::strerror(errno);
    return false;
  }

  if (!StartServer(false)) return false;
  if (StartSshfs()) return true;
  if (geteuid() != 0 ||
      ReadAll(folder_ + "sshd.log").find("account is locked") == std::string::npos) {
    return false;
  }
  StopServer();
  return StartServer(true) && StartSshfs();
}

}  // namespace tovrel::testing
