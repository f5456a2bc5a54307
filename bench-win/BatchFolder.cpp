#include "bench-win/BatchFolder.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <stdexcept>

namespace tovrel::bench {
namespace {

constexpr const char* kDecoyFiles[] = {"decoy.png", "notes.txt", "DSC_9999.JPEG", "readme"};
// A photo that no batch renames: a person never sees it.
constexpr const char* kHiddenPhoto = "hidden.jpg";
constexpr const char* kDecoyFolder = "album.jpg";

void CreateSizedFile(const std::string& path, std::uint64_t size, DWORD attributes) {
  const HANDLE file =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  const bool sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  if (!sized) throw std::runtime_error("cannot size " + path);
}

}  // namespace

std::map<std::string, TEntry> ReadEntries(const std::string& folder) {
  std::map<std::string, TEntry> entries;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot read " + folder);
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    TEntry& entry = entries[name];
    entry.size = (std::uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
    entry.attributes = found.dwFileAttributes;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return entries;
}

BatchFolder::BatchFolder(const std::string& parent, int count) : count_(count) {
  // A name of its own: this process's id and a number that counts up until the system
  // makes a folder that was not there.
  static int made = 0;
  for (;;) {
    path_ = parent + "\\tovrel-bench-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++made);
    if (CreateDirectoryA(path_.c_str(), nullptr)) break;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      throw std::runtime_error("cannot create a folder in " + parent);
  }
  path_ += '\\';
  for (int i = 1; i <= count; ++i) {
    CreateSizedFile(path_ + PhotoName(i), static_cast<std::uint64_t>(i), FILE_ATTRIBUTE_NORMAL);
  }
  for (const char* name : kDecoyFiles) CreateSizedFile(path_ + name, 0, FILE_ATTRIBUTE_NORMAL);
  CreateSizedFile(path_ + kHiddenPhoto, 0, FILE_ATTRIBUTE_HIDDEN);
  if (!CreateDirectoryA((path_ + kDecoyFolder).c_str(), nullptr))
    throw std::runtime_error("cannot create " + path_ + kDecoyFolder);
  before_ = ReadEntries(path_);
  // Wine keeps the attribute in an extended attribute of the file, which not every file
  // system holds; without it the hidden photo would belong to the batch.
  if ((before_[kHiddenPhoto].attributes & FILE_ATTRIBUTE_HIDDEN) == 0)
    throw std::runtime_error("the file system of " + parent + " keeps no hidden attribute");
}

BatchFolder::~BatchFolder() {
  try {
    for (const auto& [name, entry] : ReadEntries(path_)) {
      const std::string path = path_ + name;
      if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveDirectoryA(path.c_str());
      } else {
        DeleteFileA(path.c_str());
      }
    }
  } catch (const std::exception&) {
    // A folder that cannot be read any more is left where it is.
  }
  RemoveDirectoryA(path_.c_str());
}

std::string BatchFolder::Verify(TBenchMode mode) const {
  const std::map<std::string, TEntry> after = ReadEntries(path_);
  if (after.size() != before_.size()) {
    return std::to_string(before_.size()) + " entries before, " + std::to_string(after.size()) +
           " after";
  }
  for (int i = 1; i <= count_; ++i) {
    const std::string expected = ExpectedName(mode, i, count_);
    const auto found = after.find(expected);
    if (found == after.end()) return "no file is named " + expected;
    // The batch is numbered in name order, which is the photos' own.
    if (found->second.size != static_cast<std::uint64_t>(i))
      return expected + " is not the file " + PhotoName(i);
  }
  for (const char* name : kDecoyFiles) {
    if (after.count(name) == 0 || after.at(name).size != before_.at(name).size)
      return std::string("decoy ") + name + " changed";
  }
  if (after.count(kHiddenPhoto) == 0) return "the hidden photo was renamed";
  if (after.count(kDecoyFolder) == 0) return "the sub-folder was renamed";
  return "";
}

}  // namespace tovrel::bench
