#pragma once

#include <string>

#include "platform-win/Win32Calls.h"

namespace tovrel {

// The full path of the running program's file as GetModuleFileNameA writes it into a
// buffer of 261 bytes: a longer path arrives cut, which the start-up check then reports.
// Empty when the system does not tell.
std::string ModulePath(Win32Calls& calls = Win32Calls::Real());

// Makes `folder` the process's current directory; false when the system refuses.
bool ChangeDirectory(const std::string& folder, Win32Calls& calls = Win32Calls::Real());

}  // namespace tovrel
