#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel::testing {

// A fresh folder in the system's temporary folder, removed with all it holds when the
// object goes. Names and paths are bytes of the ANSI code page, as the program has them;
// the folder is read and written with the ANSI calls directly, apart from the code under
// test.
class WinTempFolder {
 public:
  // The folder's own name is `name` when one is given.
  explicit WinTempFolder(const std::string& name = "");
  ~WinTempFolder();
  WinTempFolder(const WinTempFolder&) = delete;
  WinTempFolder& operator=(const WinTempFolder&) = delete;

  // The folder's full path, ending in '\'.
  const std::string& path() const { return path_; }
  // The folder it lies in, which holds nothing else, ending in '\'.
  const std::string& parent() const { return parent_; }

  // A file `name` (which may lead through sub-folders) holding `content`; the test fails when
  // it cannot be made.
  void AddFile(const std::string& name, const std::string& content = "") const;
  void AddFolder(const std::string& name) const;

  // A file or folder whose name is given in UTF-8, made with the wide calls: also a name
  // that the ANSI code page cannot hold.
  void AddUnicodeFile(const std::string& utf8_name, const std::string& content = "") const;
  void AddUnicodeFolder(const std::string& utf8_name) const;
  // name -> content of every file directly in the folder (or in `utf8_sub_folder` of it),
  // listed with the wide calls and named in UTF-8, whatever the ANSI code page.
  std::map<std::string, std::string> UnicodeFiles(const std::string& utf8_sub_folder = "") const;

  // The name of every entry directly in the folder ("." and ".." left out), as listed.
  std::vector<std::string> Names(const std::string& sub_folder = "") const;
  // name -> content of every file directly in the folder (or in `sub_folder` of it).
  std::map<std::string, std::string> Files(const std::string& sub_folder = "") const;

 private:
  std::string parent_;
  std::string path_;
};

// The ANSI path `path` as a wide one, for the calls that reach names the ANSI code page
// cannot hold.
std::wstring WidePath(const std::string& path);

// UTF-8 as UTF-16 and back.
std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);
// `utf8` in the ANSI code page, with '?' for what the code page cannot hold.
std::string Ansi(std::string_view utf8);
// Whether the ANSI code page holds every character of `utf8`.
bool AnsiHolds(std::string_view utf8);

// Removes `folder` (a path ending in '\') with everything in it, whatever its names.
void RemoveTree(const std::string& folder);

// The name of every entry directly in `folder` (a path ending in '\'), "." and ".." left
// out, as listed.
std::vector<std::string> ListNames(const std::string& folder);

// The content of the file at `path`; empty when it cannot be read.
std::string ReadFileContent(const std::string& path);

// Whether the program runs under Wine rather than Windows (Wine's ntdll says so).
bool RunningUnderWine();

// Whether the ANSI code page is GBK (936). Wine takes it from the locale and needs a
// compiled Chinese one, which scripts/test-windows.sh makes.
bool AnsiIsGbk();
// Whether it is UTF-8 (65001), as a manifest can ask of Windows 10 version 1903 and later.
bool AnsiIsUtf8();
// Why a test that needs GBK names was skipped.
std::string NeedsGbkMessage();

}  // namespace tovrel::testing
