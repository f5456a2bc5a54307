#pragma once

#include <map>
#include <string>
#include <vector>

namespace tovrel::testing {

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes. Names are byte strings relative to the folder.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, ending in '/'.
  const std::string& path() const { return path_; }

  // Creates a file whose content is its own name, so that a file can be told apart after
  // it has been renamed.
  void AddFile(const std::string& name);
  void AddFile(const std::string& name, const std::string& content);
  void AddFiles(const std::vector<std::string>& names);
  void AddFolder(const std::string& name);
  // Makes a fresh folder named `prefix` and six random characters under the system's
  // temporary folder (TMPDIR, or /tmp) and returns its path ending in '/', or "" when it
  // cannot be made. The folder is the caller's to remove.
  static std::string MakeFolder(const std::string& prefix);
  // Writes a file at any path.
  static void WriteFile(const std::string& path, const std::string& content);

  // name -> content of every file directly in the folder (folders are left out).
  std::map<std::string, std::string> Files() const { return FilesIn(path_); }
  // The same of any folder (a path ending in '/').
  static std::map<std::string, std::string> FilesIn(const std::string& folder);

 private:
  std::string path_;
};

// The files of `folder` whose extension (from the last dot) is `extension`, letter case
// aside, in the order a batch numbers them: ASCII letters compared as capitals, then bytes.
std::vector<std::string> BatchOrder(const std::string& folder, const std::string& extension);

}  // namespace tovrel::testing
