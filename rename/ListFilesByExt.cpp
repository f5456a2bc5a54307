#include "rename/ListFilesByExt.h"

#include <algorithm>
#include <exception>

#include "util/NameOrder.h"
#include "util/PathSplit.h"
#include "util/TextCase.h"

namespace tovrel {
namespace {

// Whether the extension of `name`, lower-cased, is `extension`.
bool HasExtension(std::string_view name, std::string_view extension, bool by_suffix, TCodePage cp) {
  if (by_suffix) {
    if (name.size() < extension.size()) return false;
    const std::string_view end = name.substr(name.size() - extension.size());
    // Lower-casing leaves the dot a dot; checking it first also makes sure the end starts
    // on a character, as a dot always does.
    return end.front() == '.' && LowerCaseEquals(end, extension, cp);
  }
  return LowerCaseEquals(SplitPath(name, kPosixSeparators, cp).extension, extension, cp);
}

}  // namespace

std::unique_ptr<Folder> ListFilesByExt(std::string folder, std::string extension,
                                       TFileNameList& list, FileSystem& file_system,
                                       RequestWindow& window, TCodePage cp) {
  list.clear();
  // An empty folder would otherwise become the root folder.
  if (folder.empty() || extension.empty()) return nullptr;
  try {
    if (folder.back() != '/') folder += '/';
    if (extension.front() != '.') extension.insert(0, 1, '.');
    // A camera writes DSC_0001.JPG: a file whose extension differs only in letter case
    // belongs to the batch of its lower-cased sample.
    extension = LowerCase(extension, cp);
  } catch (const std::exception& error) {
    window.ShowMessage(error.what());
  }

  std::unique_ptr<Folder> opened = file_system.OpenFolder(folder);
  if (!opened) return nullptr;
  // When the extension's only dot is its first byte, a name has that extension exactly
  // when it ends in it: that dot is then the name's last, and a dot is a character of its
  // own in every code page. A comparison of the end is all the listing needs for each entry.
  const bool by_suffix = extension.find('.', 1) == std::string::npos;
  TFolderEntry entry;
  for (bool more = opened->Next(entry); more;) {
    if (!entry.is_directory && HasExtension(entry.name, extension, by_suffix, cp)) {
      list.emplace_back(entry.name);
    }
    more = opened->Next(entry);
    window.ProcessMessages();
  }
  // Most Linux file systems list a folder in the order of their hash tables, which would
  // number a camera's photos at random.
  std::sort(list.begin(), list.end(), NameOrderLess);
  return opened;
}

}  // namespace tovrel
