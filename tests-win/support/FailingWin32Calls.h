#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform-win/Win32Calls.h"

namespace tovrel::testing {

// The real Win32 calls, except those a test tells to fail with an error of its choosing,
// which GetLastError then reports; every call that matters to a test is counted.
class FailingWin32Calls : public Win32Calls {
 public:
  DWORD move_error = 0;           // every MoveFileA fails with it
  DWORD find_first_error = 0;     // every FindFirstFileA fails with it
  int find_next_fail_after = -1;  // FindNextFileA calls that succeed before all fail; -1: none
  DWORD find_next_error = ERROR_ACCESS_DENIED;  // with find_next_fail_after
  UINT acp = 0;                                 // what GetACP answers; 0: the system's
  // What GetModuleFileNameA writes, when set, and whether a cut path ends in a NUL byte as
  // on Windows Vista and later, or fills the buffer as on Windows XP and under Wine.
  std::string module_path;
  bool module_cut_with_nul = true;
  DWORD module_error = 0;  // GetModuleFileNameA fails with it

  int find_first_calls = 0;
  int find_next_calls = 0;
  int find_closes = 0;
  int attribute_calls = 0;
  std::vector<std::pair<std::string, std::string>> moves;  // every MoveFileA asked for

  HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) override {
    ++find_first_calls;
    if (find_first_error != 0) {
      Fail(find_first_error);
      return INVALID_HANDLE_VALUE;
    }
    return Win32Calls::FindFirstFileA(pattern, data);
  }
  BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data) override {
    ++find_next_calls;
    if (find_next_fail_after == 0) return Fail(find_next_error);
    if (find_next_fail_after > 0) --find_next_fail_after;
    return Win32Calls::FindNextFileA(search, data);
  }
  BOOL FindClose(HANDLE search) override {
    ++find_closes;
    return Win32Calls::FindClose(search);
  }
  DWORD GetFileAttributesA(LPCSTR path) override {
    ++attribute_calls;
    return Win32Calls::GetFileAttributesA(path);
  }
  BOOL GetFileAttributesExA(LPCSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info) override {
    ++attribute_calls;
    return Win32Calls::GetFileAttributesExA(path, level, info);
  }
  BOOL MoveFileA(LPCSTR from, LPCSTR to) override {
    moves.emplace_back(from, to);
    if (move_error != 0) return Fail(move_error);
    return Win32Calls::MoveFileA(from, to);
  }
  UINT GetACP() override { return acp != 0 ? acp : Win32Calls::GetACP(); }
  DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) override {
    if (module_error != 0) {
      Fail(module_error);
      return 0;
    }
    if (module_path.empty()) return Win32Calls::GetModuleFileNameA(module, buffer, size);
    if (module_path.size() < size) {
      module_path.copy(buffer, module_path.size());
      buffer[module_path.size()] = '\0';
      return static_cast<DWORD>(module_path.size());
    }
    module_path.copy(buffer, size);
    if (module_cut_with_nul) buffer[size - 1] = '\0';
    ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }

 private:
  static BOOL Fail(DWORD error) {
    ::SetLastError(error);
    return FALSE;
  }
};

}  // namespace tovrel::testing
