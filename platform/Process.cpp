#include "platform/Process.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace tovrel {

std::string ModulePath(SystemCalls& calls) {
  // The link's length is not known in advance: grow the buffer until it holds all of it.
  for (unsigned long size = 256; size <= (1ul << 20); size *= 2) {
    std::vector<char> buffer(size);
    const long length = calls.Readlink("/proc/self/exe", buffer.data(), size);
    if (length < 0) return std::string();
    if (static_cast<unsigned long>(length) < size) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
  }
  return std::string();
}

std::string HomeFolder(SystemCalls& calls) {
  std::string home;
  const char* variable = std::getenv("HOME");
  if (variable != nullptr && variable[0] == '/') {
    home = variable;
  } else {
    // A session started without HOME (from cron, or by a service) still has a home: the one
    // the password database names, as a shell finds it for ~.
    std::vector<char> buffer(1024);
    struct passwd entry;
    struct passwd* found = nullptr;
    int error = 0;
    while ((error = calls.GetPwUidR(calls.GetUid(), &entry, buffer.data(), buffer.size(),
                                    &found)) == ERANGE &&
           buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
      return std::string();
    }
    home = found->pw_dir;
  }
  if (home.back() != '/') home += '/';
  return home;
}

bool ChangeDirectory(const std::string& folder, SystemCalls& calls) {
  return calls.Chdir(folder.c_str()) == 0;
}

}  // namespace tovrel
