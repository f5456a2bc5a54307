#include "platform-win/WinFolder.h"

#include <cstdint>

#include "rename/RenamePlan.h"
#include "util/MixBits.h"

namespace tovrel {

WinFolder::WinFolder(Win32Calls& calls, std::string folder, HANDLE search,
                     const WIN32_FIND_DATAA& first, TCodePage cp)
    : calls_(calls), folder_(std::move(folder)), search_(search), found_(first), cp_(cp) {}

WinFolder::~WinFolder() {
  EndSearch();
}

void WinFolder::EndSearch() {
  if (search_ != INVALID_HANDLE_VALUE) calls_.FindClose(search_);
  search_ = INVALID_HANDLE_VALUE;
}

bool WinFolder::Next(TFolderEntry& entry) {
  if (search_ == INVALID_HANDLE_VALUE) return false;
  // The first entry came with FindFirstFileA. A FindNextFileA that fails ends the listing
  // whatever the error: no more files, or a folder that can no longer be read.
  if (!first_pending_ && !calls_.FindNextFileA(search_, &found_)) {
    EndSearch();
    return false;
  }
  first_pending_ = false;
  entry.name = found_.cFileName;
  entry.is_directory = (found_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  entry.is_hidden =
      (found_.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
  if (entry.is_directory) listed_directories_.emplace(entry.name);
  return true;
}

bool WinFolder::IsNameInFolder(const std::string& name) const {
  // Windows reads some names as something else: a path ("..\y"), a device ("NUL.txt"), or
  // another name (a trailing dot or space is dropped). Such a name would make a call act on
  // some other file than the folder's entry, or outside this folder. A path of MAX_PATH
  // characters or more is never passed on: without the long-path opt-in it fails, and with
  // it the file would get a path that most programs cannot open. Nor is a name longer than
  // the listing's buffer of MAX_PATH bytes: under UTF-8 a name of 87 Chinese characters
  // would not be read back whole, and its rename could never be confirmed.
  return IsPlainFileName(name, kWindowsNameRules, cp_) && name.size() < sizeof found_.cFileName &&
         FitsMaxPath(name);
}

bool WinFolder::FitsMaxPath(const std::string& name) const {
  // Windows counts a path's characters in UTF-16 units, and no ANSI code page takes fewer
  // bytes than units for a character: a path of fewer bytes than MAX_PATH fits. A longer
  // one may still fit: under UTF-8 a Chinese character takes three bytes and one unit.
  const std::size_t bytes = folder_.size() + name.size();
  if (bytes < MAX_PATH) return true;
  const std::string path = folder_ + name;
  const int units = calls_.MultiByteToWideChar(calls_.GetACP(), 0, path.data(),
                                               static_cast<int>(path.size()), nullptr, 0);
  return units > 0 && units < MAX_PATH;
}

bool WinFolder::IsAsListed(const std::string& name, DWORD attributes) const {
  const bool is_directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return is_directory == (listed_directories_.count(name) != 0);
}

bool WinFolder::Holds(const std::string& name) {
  if (!IsNameInFolder(name)) return false;
  from_.assign(folder_).append(name);
  return calls_.GetFileAttributesA(from_.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

TRenameResult ResultOf(DWORD error) {
  switch (error) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return rrNameTaken;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return rrPermission;
    case ERROR_WRITE_PROTECT:
      return rrReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return rrNoSpace;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return rrGone;
    default:
      return rrNameRefused;
  }
}

std::uint64_t Join(DWORD high, DWORD low) {
  return static_cast<std::uint64_t>(high) << 32 | low;
}

// What tells a file from the one that an editor saves in its place: its size, its last
// write and its creation. A rename changes none of them. The creation alone does not tell,
// as NTFS gives a file made under a name just removed the creation time of the removed one
// ("tunnelling"); nor does the file's index, which only an opened handle gives, at the cost
// of two more calls for each file.
TFileStamp StampOf(const WIN32_FILE_ATTRIBUTE_DATA& info) {
  // Each part times an odd constant of its own, then one round of mixing: two files that
  // differ in any part get different stamps but by a chance of one in 2^64.
  const std::uint64_t stamp =
      MixBits(Join(info.nFileSizeHigh, info.nFileSizeLow) * 0x9E3779B97F4A7C15ULL ^
              Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime) *
                  0xC2B2AE3D27D4EB4FULL ^
              Join(info.ftCreationTime.dwHighDateTime, info.ftCreationTime.dwLowDateTime) *
                  0x165667B19E3779F9ULL);
  return stamp == kAnyFile ? 1 : stamp;
}

}  // namespace

TRenameOutcome WinFolder::RenameFile(const std::string& name, const std::string& new_name,
                                     TFileStamp expected) {
  TRenameOutcome outcome;
  outcome.result = rrNameRefused;
  if (!IsNameInFolder(name) || !IsNameInFolder(new_name)) return outcome;
  from_.assign(folder_).append(name);
  // A directory that another program put under a listed file's name since the listing is
  // not the batch's to rename.
  outcome.result = rrGone;
  WIN32_FILE_ATTRIBUTE_DATA info{};
  if (!calls_.GetFileAttributesExA(from_.c_str(), GetFileExInfoStandard, &info) ||
      !IsAsListed(name, info.dwFileAttributes)) {
    return outcome;
  }
  // The undo renames back only the file that the batch renamed.
  outcome.result = rrNotSameFile;
  if (expected != kAnyFile && StampOf(info) != expected) return outcome;
  outcome.result = rrRenamed;
  outcome.stamp = StampOf(info);
  // As MoveFileA does, renaming a file to the name it has succeeds and changes nothing.
  if (name == new_name) return outcome;
  to_.assign(folder_).append(new_name);
  // MoveFileA never replaces a file: it fails when the new name exists.
  if (!calls_.MoveFileA(from_.c_str(), to_.c_str())) {
    outcome.result = ResultOf(calls_.GetLastError());
    return outcome;
  }
  // A directory renamed is still one, also when the batch's undo renames it back.
  if (listed_directories_.erase(name) != 0) listed_directories_.insert(new_name);
  // MoveFileA also reports success when the new name finds the file itself: a spelling that
  // differs only in letter case (Latin, full-width, Greek or Cyrillic letters), or the file's
  // short 8.3 name. NTFS then changes the spelling, Wine keeps the old one. Only the folder's
  // listing tells which happened, so every rename is confirmed by one reading at the end.
  unconfirmed_.insert(new_name);
  return outcome;
}

bool WinFolder::ReadNames(const std::function<void(std::string_view name)>& each) {
  // Windows finds a folder by its path alone, the path every rename here goes by. A lookup of
  // each new name instead costs as much as the reading under Windows for a few hundred names,
  // and under Wine, which compares a name missing from a folder with every name the folder
  // holds, 100,000 of them take minutes.
  WIN32_FIND_DATAA found;
  const HANDLE search = calls_.FindFirstFileA((folder_ + "*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    each(found.cFileName);
  } while (calls_.FindNextFileA(search, &found));
  const bool read_to_its_end = calls_.GetLastError() == ERROR_NO_MORE_FILES;
  calls_.FindClose(search);
  return read_to_its_end;
}

std::vector<std::string> WinFolder::UnconfirmedRenames() {
  if (unconfirmed_.empty()) return {};
  WIN32_FIND_DATAA found;
  const HANDLE search = calls_.FindFirstFileA((folder_ + "*.*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      unconfirmed_.erase(found.cFileName);
    } while (!unconfirmed_.empty() && calls_.FindNextFileA(search, &found));
    calls_.FindClose(search);
  }
  std::vector<std::string> missing(unconfirmed_.begin(), unconfirmed_.end());
  unconfirmed_.clear();
  return missing;
}

}  // namespace tovrel
