#pragma once

#include <string>

#include "platform/SystemCalls.h"

namespace tovrel {

// The full path of the running program's file, from /proc/self/exe; empty when the
// kernel does not tell.
std::string ModulePath(SystemCalls& calls = SystemCalls::Real());

// The user's home folder as bytes ending in '/': $HOME when it is set to an absolute path,
// else the home that the password database gives the user; empty when neither tells.
std::string HomeFolder(SystemCalls& calls = SystemCalls::Real());

// Makes `folder` the process's current directory; false when the kernel refuses.
bool ChangeDirectory(const std::string& folder, SystemCalls& calls = SystemCalls::Real());

}  // namespace tovrel
