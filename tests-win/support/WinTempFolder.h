#pragma once

#include <map>
#include <string>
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
// Why a test that needs GBK names was skipped.
std::string NeedsGbkMessage();

}  // namespace tovrel::testing
