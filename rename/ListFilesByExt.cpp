#include "rename/ListFilesByExt.h"

#include <algorithm>
#include <utility>

#include "util/PathSplit.h"
#include "util/TextCase.h"

namespace tovrel {
namespace {

// Whether the extension of `name`, lower-cased, is `extension`.
bool HasExtension(std::string_view name, std::string_view extension, TCodePage cp) {
  return LowerCaseEquals(ExtensionOf(name), extension, cp);
}

}  // namespace

std::unique_ptr<Folder> ListFilesByExt(std::string folder, std::string extension,
                                       TFileNameList& list, FileSystem& file_system,
                                       RequestWindow& window, TCodePage cp) {
  list.clear();
  // An empty folder would otherwise become the root folder.
  if (folder.empty() || extension.empty()) return nullptr;
  folder = WithFolderSeparator(std::move(folder), file_system.NameRules(), cp);
  if (extension.front() != '.') extension.insert(0, 1, '.');
  // A camera writes DSC_0001.JPG: a file whose extension differs only in letter case
  // belongs to the batch of its lower-cased sample.
  extension = LowerCase(extension, cp);

  std::unique_ptr<Folder> opened = file_system.OpenFolder(folder);
  if (!opened) return nullptr;
  TFolderEntry entry;
  for (bool more = opened->Next(entry); more;) {
    // A hidden file is no part of a batch: a person never sees it, and renamed to a
    // visible name it would appear among the photos.
    if (!entry.is_directory && !entry.is_hidden && HasExtension(entry.name, extension, cp)) {
      list.emplace_back(entry.name);
    }
    more = opened->Next(entry);
    window.ProcessMessages();
  }
  // Most Linux file systems list a folder in the order of their hash tables, which would
  // number a camera's photos at random.
  list.SortInNameOrder(cp);
  return opened;
}

}  // namespace tovrel
