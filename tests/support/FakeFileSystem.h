#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rename/FileSystem.h"
#include "util/NameRules.h"
#include "util/TextCase.h"

namespace tovrel::testing {

// A kind of file system that the fake stands for: its rules of names and paths, and a batch
// folder as the batch layer hands it over, absolute and ending in a separator of those rules.
struct TFakeSystem {
  const char* what;
  TNameRules rules;
  std::string folder;
};
inline const TFakeSystem kFakePosix{"POSIX", kPosixNameRules, "/photos/"};
inline const TFakeSystem kFakeWindows{"Windows", kWindowsNameRules, "C:\\photos\\"};

// The fake stands for the file system of the system the tests run on unless a test chooses
// the other, so that each suite runs the batch by its own system's rules.
#ifdef _WIN32
inline const TFakeSystem& kFakeOwnSystem = kFakeWindows;
#else
inline const TFakeSystem& kFakeOwnSystem = kFakePosix;
#endif
inline const std::string kFakeFolder = kFakeOwnSystem.folder;
// The same folder without its separator, as a user may type it.
inline const std::string kFakeFolderBare = kFakeFolder.substr(0, kFakeFolder.size() - 1);

// A file system in memory for the batch layer's tests: folders of named entries, renames
// that never replace, and a record of every call, so that a test sees exactly what the
// batch asked of the file system, also what a real kernel would have refused anyway.
class FakeFileSystem : public FileSystem {
 public:
  struct TEntry {
    std::string name;
    bool is_directory = false;
    std::string content;  // what tells a file apart after a rename: its first name
  };

  // The rules of names and paths it has, those of POSIX or of Windows.
  TNameRules name_rules = kFakeOwnSystem.rules;
  // Folders by their path, ending in a separator of its rules; entries in the order the
  // folder delivers them.
  std::map<std::string, std::vector<TEntry>> folders;
  // New names that the file system refuses to give, as one refuses a name it cannot store.
  std::set<std::string> refused_names;
  // What the file system answers when asked to give these new names (a failure of its own).
  std::map<std::string, TRenameResult> failing_names;
  // What FinishRenames answers: new names of renames that turned out not to have happened.
  std::vector<std::string> unconfirmed;
  // Whether its folders ignore letter case (ASCII letters), as vfat does.
  bool ignores_case = false;
  // Names that a lookup finds though no entry has them, as vfat finds a file by its 8.3 alias
  // or by the letter case of another script: a rename onto one is refused as taken.
  std::set<std::string> found_by_lookup;
  // Whether a folder can be read to its end.
  bool read_fails = false;
  // Whether a folder's names cannot be read a second time (ReadNames), as where the file
  // system layer has no such reading.
  bool names_unread = false;
  // The process ids of the programs that run.
  std::set<long> running_processes;
  // Every call, in order: "IsDirectory PATH", "OpenFolder PATH", "Holds NAME", "ReadNames",
  // "Rename NAME -> NEW", "FinishRenames".
  std::vector<std::string> calls;

  // Files named `names` in `folder`, delivered in the order given.
  void AddFiles(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) folders[folder].push_back({name, false, name});
  }
  void AddFolder(const std::string& folder, const std::string& name) {
    folders[folder].push_back({name, true, ""});
  }
  // name -> content of every file of `folder` now.
  std::map<std::string, std::string> Files(const std::string& folder) const {
    std::map<std::string, std::string> files;
    const auto found = folders.find(folder);
    if (found == folders.end()) return files;
    for (const TEntry& entry : found->second) {
      if (!entry.is_directory) files[entry.name] = entry.content;
    }
    return files;
  }
  // What identifies a file of this file system: its content.
  static TFileStamp StampOf(const std::string& content) {
    return std::hash<std::string>()(content) | 1;
  }
  // The renames asked for, as "NAME -> NEW".
  std::vector<std::string> Renames() const {
    std::vector<std::string> renames;
    for (const std::string& call : calls) {
      if (call.rfind("Rename ", 0) == 0) renames.push_back(call.substr(7));
    }
    return renames;
  }

  const TNameRules& NameRules() const override { return name_rules; }

  bool IsDirectory(const std::string& path) override {
    calls.push_back("IsDirectory " + path);
    return folders.count(path) != 0 || folders.count(path + name_rules.separators.front()) != 0;
  }

  bool IsHidden(const std::string& path) override {
    const std::size_t name = path.find_last_of(name_rules.separators) + 1;  // npos + 1 is 0
    return name < path.size() && path[name] == '.';
  }

  bool IsProcessRunning(long pid) override { return running_processes.count(pid) != 0; }

  std::unique_ptr<Folder> OpenFolder(const std::string& path) override {
    calls.push_back("OpenFolder " + path);
    const auto found = folders.find(path);
    if (found == folders.end()) return nullptr;
    return std::make_unique<FakeFolder>(*this, found->second);
  }

 private:
  class FakeFolder : public Folder {
   public:
    FakeFolder(FakeFileSystem& owner, std::vector<TEntry>& entries)
        : owner_(owner), entries_(entries), listed_(entries) {}

    bool Next(TFolderEntry& entry) override {
      if (next_ == listed_.size()) return false;
      entry.name = listed_[next_].name;
      entry.is_directory = listed_[next_].is_directory;
      entry.is_hidden = entry.name.front() == '.';
      ++next_;
      return true;
    }

    bool ReadFailed() const override { return owner_.read_fails; }

    TRenameOutcome RenameFile(const std::string& name, const std::string& new_name,
                              TFileStamp expected) override {
      owner_.calls.push_back("Rename " + name + " -> " + new_name);
      TRenameOutcome outcome;
      const auto file = Named(name);
      if (file == entries_.end()) {
        outcome.result = rrGone;
        return outcome;
      }
      if (expected != kAnyFile && StampOf(file->content) != expected) {
        outcome.result = rrNotSameFile;
        return outcome;
      }
      outcome.stamp = StampOf(file->content);
      if (name == new_name) return outcome;
      if ((Named(new_name) != entries_.end() &&
           !(owner_.ignores_case && &*Named(new_name) == &*file)) ||
          owner_.found_by_lookup.count(new_name) != 0) {
        outcome.result = rrNameTaken;
      } else if (HasCaseTwin(name, new_name)) {
        outcome.result = rrCaseTwin;
      } else if (owner_.refused_names.count(new_name) != 0) {
        outcome.result = rrNameRefused;
      } else if (owner_.failing_names.count(new_name) != 0) {
        outcome.result = owner_.failing_names.at(new_name);
      } else {
        file->name = new_name;
      }
      return outcome;
    }

    bool Holds(const std::string& name) override {
      owner_.calls.push_back("Holds " + name);
      return Named(name) != entries_.end() || owner_.found_by_lookup.count(name) != 0;
    }

    bool ReadNames(const std::function<void(std::string_view name)>& each) override {
      owner_.calls.push_back("ReadNames");
      if (owner_.names_unread) return false;
      for (const TEntry& entry : entries_) each(entry.name);
      return true;
    }

    bool IgnoresLetterCase() override { return owner_.ignores_case; }

    bool HasCaseTwin(const std::string& name, const std::string& new_name) override {
      if (owner_.ignores_case) return false;
      return std::any_of(entries_.begin(), entries_.end(), [&](const TEntry& entry) {
        return entry.name != name && EqualIgnoringAsciiCase(entry.name, new_name);
      });
    }

    std::vector<std::string> UnconfirmedRenames() override {
      owner_.calls.push_back("FinishRenames");
      return owner_.unconfirmed;
    }

   private:
    bool SameName(const std::string& a, const std::string& b) const {
      return owner_.ignores_case ? EqualIgnoringAsciiCase(a, b) : a == b;
    }
    std::vector<TEntry>::iterator Named(const std::string& wanted) {
      return std::find_if(entries_.begin(), entries_.end(),
                          [&](const TEntry& entry) { return SameName(entry.name, wanted); });
    }

    FakeFileSystem& owner_;
    std::vector<TEntry>& entries_;
    std::vector<TEntry> listed_;  // what the listing saw, as the folder was opened
    std::size_t next_ = 0;
  };
};

}  // namespace tovrel::testing
