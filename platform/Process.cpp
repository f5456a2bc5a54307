#include "platform/Process.h"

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

bool ChangeDirectory(const std::string& folder, SystemCalls& calls) {
  return calls.Chdir(folder.c_str()) == 0;
}

}  // namespace tovrel
