#include "platform-win/WinFileSystem.h"

#include "platform-win/WinFolder.h"
#include "util/PathSplit.h"

namespace tovrel {
namespace {

// The bytes that end a folder in a Windows path ("C:" names the current folder of drive
// C), when they are not the second byte of a double-byte character.
constexpr std::string_view kPathSeparators = "\\/:";

}  // namespace

bool WinFileSystem::IsHidden(const std::string& path) {
  const DWORD attributes = calls_.GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

bool WinFileSystem::IsDirectory(const std::string& path) {
  const DWORD attributes = calls_.GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::unique_ptr<Folder> WinFileSystem::OpenFolder(const std::string& path) {
  // An empty path would list the current directory.
  if (path.empty()) return nullptr;
  std::string folder = path;
  // A folder named 乗 ends in the byte of '\' under GBK, and still needs its separator.
  if (!SplitPath(folder, kPathSeparators, cp_).name.empty()) folder += '\\';
  WIN32_FIND_DATAA first{};
  const HANDLE search = calls_.FindFirstFileA((folder + "*.*").c_str(), &first);
  // The root of an empty drive has no "." and ".." entries: nothing matches, yet the folder
  // is there. Every other failure means that it cannot be read.
  if (search == INVALID_HANDLE_VALUE && calls_.GetLastError() != ERROR_FILE_NOT_FOUND) {
    return nullptr;
  }
  return std::make_unique<WinFolder>(calls_, std::move(folder), search, first, cp_);
}

}  // namespace tovrel
