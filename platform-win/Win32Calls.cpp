#include "platform-win/Win32Calls.h"

namespace tovrel {

HANDLE Win32Calls::FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  return ::FindFirstFileA(pattern, data);
}

BOOL Win32Calls::FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data) {
  return ::FindNextFileA(search, data);
}

BOOL Win32Calls::FindClose(HANDLE search) {
  return ::FindClose(search);
}

DWORD Win32Calls::GetFileAttributesA(LPCSTR path) {
  return ::GetFileAttributesA(path);
}

BOOL Win32Calls::GetFileAttributesExA(LPCSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info) {
  return ::GetFileAttributesExA(path, level, info);
}

DWORD Win32Calls::GetFileAttributesW(LPCWSTR path) {
  return ::GetFileAttributesW(path);
}

DWORD Win32Calls::GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* name) {
  return ::GetFullPathNameW(path, size, buffer, name);
}

BOOL Win32Calls::MoveFileA(LPCSTR from, LPCSTR to) {
  return ::MoveFileA(from, to);
}

UINT Win32Calls::GetACP() {
  return ::GetACP();
}

int Win32Calls::MultiByteToWideChar(UINT code_page, DWORD flags, LPCCH text, int size, LPWSTR wide,
                                    int wide_size) {
  return ::MultiByteToWideChar(code_page, flags, text, size, wide, wide_size);
}

int Win32Calls::WideCharToMultiByte(UINT code_page, DWORD flags, LPCWCH wide, int wide_size,
                                    LPSTR text, int size, LPCCH default_char, LPBOOL used_default) {
  return ::WideCharToMultiByte(code_page, flags, wide, wide_size, text, size, default_char,
                               used_default);
}

DWORD Win32Calls::GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  return ::GetModuleFileNameA(module, buffer, size);
}

BOOL Win32Calls::SetCurrentDirectoryA(LPCSTR path) {
  return ::SetCurrentDirectoryA(path);
}

DWORD Win32Calls::GetLastError() {
  return ::GetLastError();
}

Win32Calls& Win32Calls::Real() {
  static Win32Calls calls;
  return calls;
}

}  // namespace tovrel
