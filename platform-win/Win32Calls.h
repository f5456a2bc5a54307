#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tovrel {

// The one gate through which the Windows program calls the system for files, folders, code
// pages and its own path. Each method is the Win32 function of the same name; a test
// derives from this class and makes one of them fail with the error it wants to see
// handled, setting the error that GetLastError then reports.
class Win32Calls {
 public:
  virtual ~Win32Calls() = default;

  virtual HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
  virtual BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
  virtual BOOL FindClose(HANDLE search);
  virtual DWORD GetFileAttributesA(LPCSTR path);
  virtual BOOL GetFileAttributesExA(LPCSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info);
  // A path handed over from outside (the command line, a drop) comes in UTF-16 and is looked
  // at before it is converted to the ANSI code page, which may not hold it.
  virtual DWORD GetFileAttributesW(LPCWSTR path);
  virtual DWORD GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* name);
  virtual BOOL MoveFileA(LPCSTR from, LPCSTR to);
  virtual UINT GetACP();
  virtual int MultiByteToWideChar(UINT code_page, DWORD flags, LPCCH text, int size, LPWSTR wide,
                                  int wide_size);
  virtual int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWCH wide, int wide_size,
                                  LPSTR text, int size, LPCCH default_char, LPBOOL used_default);
  virtual DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
  virtual BOOL SetCurrentDirectoryA(LPCSTR path);
  virtual DWORD GetLastError();

  // The calls as the system answers them.
  static Win32Calls& Real();
};

}  // namespace tovrel
