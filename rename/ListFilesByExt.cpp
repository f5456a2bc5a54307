#include "rename/ListFilesByExt.h"

#include <exception>

#include "util/PathSplit.h"

namespace tovrel {
namespace {

// Whether the extension of `name` is `extension`.
bool HasExtension(std::string_view name, std::string_view extension, bool by_suffix, TCodePage cp) {
  if (by_suffix) {
    return name.size() >= extension.size() &&
           name.substr(name.size() - extension.size()) == extension;
  }
  return SplitPath(name, kPosixSeparators, cp).extension == extension;
}

}  // namespace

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
  // When the extension's only dot is its first byte, a name has that extension exactly
  // when it ends in it: that dot is then the name's last, and a dot is never part of a
  // longer character. A comparison of the end is all the listing needs for each entry.
  const bool by_suffix =
      extension.find('.', 1) == std::string::npos && ByteIsAlwaysACharacter(cp, '.');
  TFolderEntry entry;
  for (bool more = enumeration->Next(entry); more;) {
    if (!entry.is_directory && HasExtension(entry.name, extension, by_suffix, cp)) {
      list.emplace_back(entry.name);
    }
    more = enumeration->Next(entry);
    window.ProcessMessages();
  }
}

}  // namespace tovrel
