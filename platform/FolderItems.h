#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SystemCalls.h"

namespace tovrel {

// One entry of a folder as a file dialog lists it.
struct TFolderItem {
  std::string name;  // the exact bytes the kernel gave
  // What the entry leads to: a link to a folder is a folder, a dangling link a file.
  bool is_directory = false;
  // Size in bytes and modification time in seconds since 1970 of what the entry leads to
  // (the link itself when it dangles); -1 when neither could be asked.
  std::int64_t size = -1;
  std::int64_t modified = -1;
  // Whether the entry is a symbolic link, and the bytes it holds (where it points, as it was
  // written: relative or absolute); the target is empty when it could not be read.
  bool is_link = false;
  std::string link_target;
};

struct TFolderListing {
  std::vector<TFolderItem> items;
  // 0 when the whole folder was read; else the error number of the call that failed
  // (opening it, or reading it part way, in which case `items` holds what came before).
  int error = 0;
};

// Every entry of `folder` except "." and "..", in the order the kernel delivers them.
TFolderListing ListFolderItems(const std::string& folder, SystemCalls& calls = SystemCalls::Real());

// Whether `path` names a folder, following links.
bool IsFolderPath(const std::string& path, SystemCalls& calls = SystemCalls::Real());

// Whether `path` names an entry of any kind, a dangling link included.
bool PathExists(const std::string& path, SystemCalls& calls = SystemCalls::Real());

// 0 when `path` names an entry of any kind, a dangling link included; else the error number
// of the look-up: ENOENT when nothing has that name, EACCES when a folder on the way may not
// be searched (mode r--, or no permission at all), ENOTDIR when a part of it is a file.
int LookUpError(const std::string& path, SystemCalls& calls = SystemCalls::Real());

// The process's current directory as bytes ending in '/', or empty when the kernel cannot
// say (the folder was removed, or its path is too long).
std::string CurrentFolder(SystemCalls& calls = SystemCalls::Real());

}  // namespace tovrel
