#include "rename/ListFilesByExt.h"

#include <exception>

#include "util/PathSplit.h"

namespace tovrel {

void ListFilesByExt(std::string folder, std::string extension, TFileNameList& list,
                    FileSystem& file_system, RequestWindow& window, TCodePage cp) {
  list.clear();
  // An empty folder would otherwise become the root folder.
  if (folder.empty() || extension.empty()) return;
  try {
    if (folder.back() != '/') folder += '/';
    if (extension.front() != '.') extension.insert(0, 1, '.');
  } catch (const std::exception& error) {
    window.ShowMessage(error.what());
  }

  const std::unique_ptr<FolderEnumeration> enumeration = file_system.OpenFolder(folder);
  if (!enumeration) return;
  TFolderEntry entry;
  for (bool more = enumeration->Next(entry); more;) {
    if (!entry.is_directory && SplitPath(entry.name, kPosixSeparators, cp).extension == extension) {
      list.emplace_back(entry.name);
    }
    more = enumeration->Next(entry);
    window.ProcessMessages();
  }
}

}  // namespace tovrel
