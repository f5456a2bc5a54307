#include "tests-win/support/WinTempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

namespace tovrel::testing {

namespace {

// Removes the folder `folder` (a wide path ending in '\') with everything in it. The wide
// calls reach every name, also one that the ANSI code page cannot hold.
void RemoveWideTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveWideTree(folder + name + L"\\");
      } else {
        DeleteFileW((folder + name).c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

std::wstring WidePath(const std::string& path) {
  std::wstring wide(path.size() + 1, L'\0');
  const int length = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return wide;
}

std::wstring Utf16(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

namespace {

std::string Narrow(UINT code_page, std::wstring_view wide, BOOL* lost) {
  const int size = static_cast<int>(wide.size());
  std::string text(static_cast<std::size_t>(WideCharToMultiByte(code_page, 0, wide.data(), size,
                                                                nullptr, 0, nullptr, lost)),
                   '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                      nullptr, nullptr);
  return text;
}

}  // namespace

std::string Utf8(std::wstring_view utf16) {
  return Narrow(CP_UTF8, utf16, nullptr);
}

std::string Ansi(std::string_view utf8) {
  return Narrow(CP_ACP, Utf16(utf8), nullptr);
}

bool AnsiHolds(std::string_view utf8) {
  if (GetACP() == CP_UTF8) return true;
  BOOL lost = FALSE;
  Narrow(CP_ACP, Utf16(utf8), &lost);
  return !lost;
}

void RemoveTree(const std::string& folder) {
  const std::wstring wide = WidePath(folder);
  if (!wide.empty()) RemoveWideTree(wide);
}

WinTempFolder::WinTempFolder(const std::string& name) {
  static std::atomic<int> counter{0};
  char temp[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof temp, temp);
  EXPECT_GT(length, 0u) << "no temporary folder";
  // Every folder lies in a parent of its own, so that a test may also look beside it. Process
  // ids come round again, and a run that was killed leaves its folders: a name that is
  // taken is passed over for the next.
  bool created = false;
  for (int attempt = 0; attempt < 100 && !created; ++attempt) {
    parent_ = std::string(temp, length) + "tovrel-" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(counter++) + "\\";
    created = CreateDirectoryA(parent_.c_str(), nullptr) != 0;
    if (!created && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  EXPECT_TRUE(created) << "cannot create " << parent_;
  path_ = parent_ + (name.empty() ? std::string("batch") : name) + "\\";
  EXPECT_TRUE(CreateDirectoryA(path_.c_str(), nullptr)) << "cannot create " << path_;
}

WinTempFolder::~WinTempFolder() {
  RemoveTree(parent_);
}

void WinTempFolder::AddFile(const std::string& name, const std::string& content) const {
  const std::string file = path_ + name;
  const HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE) << "cannot create " << file << ": " << GetLastError();
  DWORD written = 0;
  const BOOL wrote =
      WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(handle);
  ASSERT_TRUE(wrote && written == content.size()) << "cannot write " << file;
}

void WinTempFolder::AddFolder(const std::string& name) const {
  ASSERT_TRUE(CreateDirectoryA((path_ + name).c_str(), nullptr)) << "cannot create " << name;
}

void WinTempFolder::AddUnicodeFile(const std::string& utf8_name, const std::string& content) const {
  const std::wstring file = WidePath(path_) + Utf16(utf8_name);
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE)
      << "cannot create " << utf8_name << ": " << GetLastError();
  DWORD written = 0;
  const BOOL wrote =
      WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(handle);
  ASSERT_TRUE(wrote && written == content.size()) << "cannot write " << utf8_name;
}

void WinTempFolder::AddUnicodeFolder(const std::string& utf8_name) const {
  ASSERT_TRUE(CreateDirectoryW((WidePath(path_) + Utf16(utf8_name)).c_str(), nullptr))
      << "cannot create " << utf8_name;
}

std::map<std::string, std::string> WinTempFolder::UnicodeFiles(
    const std::string& utf8_sub_folder) const {
  std::map<std::string, std::string> files;
  std::wstring folder = WidePath(path_);
  if (!utf8_sub_folder.empty()) folder += Utf16(utf8_sub_folder) + L"\\";
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    std::string content;
    const HANDLE file = CreateFileW((folder + found.cFileName).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      char buffer[4096];
      DWORD read = 0;
      while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        content.append(buffer, read);
      }
      CloseHandle(file);
    }
    files[Utf8(found.cFileName)] = content;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return files;
}

std::vector<std::string> WinTempFolder::Names(const std::string& sub_folder) const {
  return ListNames(path_ + (sub_folder.empty() ? "" : sub_folder + "\\"));
}

std::vector<std::string> ListNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + "*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

std::map<std::string, std::string> WinTempFolder::Files(const std::string& sub_folder) const {
  std::map<std::string, std::string> files;
  const std::string folder = path_ + (sub_folder.empty() ? "" : sub_folder + "\\");
  for (const std::string& name : Names(sub_folder)) {
    const DWORD attributes = GetFileAttributesA((folder + name).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      files[name] = ReadFileContent(folder + name);
    }
  }
  return files;
}

std::string ReadFileContent(const std::string& path) {
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::string();
  std::string content;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(handle, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    content.append(buffer, read);
  }
  CloseHandle(handle);
  return content;
}

bool RunningUnderWine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool AnsiIsGbk() {
  return GetACP() == 936;
}

bool AnsiIsUtf8() {
  return GetACP() == CP_UTF8;
}

std::string NeedsGbkMessage() {
  return "the ANSI code page is " + std::to_string(GetACP()) +
         ", not 936 (GBK): under Wine set LC_ALL to a compiled Chinese locale "
         "(scripts/test-windows.sh does, with LOCPATH)";
}

}  // namespace tovrel::testing
