#include "platform-win/Process.h"

#include <cstring>

namespace tovrel {

std::string ModulePath(Win32Calls& calls) {
  char buffer[MAX_PATH + 1];
  const DWORD length = calls.GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  if (length == 0) return std::string();
  // A cut path fills the buffer, ended by a NUL byte or, on older systems and under Wine,
  // by none at all.
  const std::size_t size = length < sizeof buffer ? length : sizeof buffer;
  return std::string(buffer, strnlen(buffer, size));
}

bool ChangeDirectory(const std::string& folder, Win32Calls& calls) {
  return calls.SetCurrentDirectoryA(folder.c_str()) != FALSE;
}

}  // namespace tovrel
