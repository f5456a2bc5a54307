// What the installer's test needs of Windows itself, for tests-win/check-installer.sh:
//
//   win_installer_check_tool version-value FILE NAME
//     prints the string NAME of FILE's version information (its first language), in UTF-8;
//     exits with 1 when there is none.
//   win_installer_check_tool as-standard-user PROGRAM [ARGUMENT...]
//     runs PROGRAM with the arguments under this process's token with the Administrators
//     group made deny-only, as a user without administrator rights runs it, and exits with
//     its exit code.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& wide) {
  const int wide_size = static_cast<int>(wide.size());
  std::string text(wide.size() * 4, '\0');
  text.resize(static_cast<std::size_t>(
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, text.data(),
                          static_cast<int>(text.size()), nullptr, nullptr)));
  return text;
}

int PrintVersionValue(const wchar_t* file, const wchar_t* name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
  if (size == 0) return 1;
  std::vector<char> version(size);
  if (!GetFileVersionInfoW(file, 0, size, version.data())) return 1;
  void* translation = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(version.data(), L"\\VarFileInfo\\Translation", &translation, &length) ||
      length < 4) {
    return 1;
  }
  const auto* language = static_cast<const WORD*>(translation);
  wchar_t query[128];
  swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", language[0], language[1], name);
  void* value = nullptr;
  if (!VerQueryValueW(version.data(), query, &value, &length) || length == 0) return 1;
  std::printf("%s\n", Utf8(static_cast<const wchar_t*>(value)).c_str());
  return 0;
}

int RunAsStandardUser(int argc, wchar_t** argv) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_ASSIGN_PRIMARY | TOKEN_QUERY,
                        &token)) {
    std::fprintf(stderr, "OpenProcessToken failed: %lu\n", GetLastError());
    return 2;
  }
  SID_IDENTIFIER_AUTHORITY nt_authority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  AllocateAndInitializeSid(&nt_authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS,
                           0, 0, 0, 0, 0, 0, &administrators);
  SID_AND_ATTRIBUTES deny_only{administrators, 0};
  HANDLE restricted = nullptr;
  if (!CreateRestrictedToken(token, DISABLE_MAX_PRIVILEGE, 1, &deny_only, 0, nullptr, 0, nullptr,
                             &restricted)) {
    std::fprintf(stderr, "CreateRestrictedToken failed: %lu\n", GetLastError());
    return 2;
  }
  std::wstring command_line;
  for (int i = 0; i < argc; ++i) {
    if (i > 0) command_line += L' ';
    // Quoted only where it must be: an installer reads a quoted "/S" as no switch.
    const std::wstring argument = argv[i];
    const bool quote = argument.empty() || argument.find(L' ') != std::wstring::npos;
    command_line += quote ? L"\"" + argument + L"\"" : argument;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessAsUserW(restricted, argv[0], command_line.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "CreateProcessAsUserW failed: %lu\n", GetLastError());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(restricted);
  CloseHandle(token);
  FreeSid(administrators);
  return static_cast<int>(code);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 4 && std::wstring(argv[1]) == L"version-value") {
    return PrintVersionValue(argv[2], argv[3]);
  }
  if (argc >= 3 && std::wstring(argv[1]) == L"as-standard-user") {
    return RunAsStandardUser(argc - 2, argv + 2);
  }
  std::fprintf(stderr,
               "usage: win_installer_check_tool version-value FILE NAME\n"
               "       win_installer_check_tool as-standard-user PROGRAM [ARGUMENT...]\n");
  return 2;
}
