#include "tests/support/FolderRecord.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace tovrel::testing {

std::map<std::string, FolderRecord::TEntry> FolderRecord::Read(const std::string& folder) {
  std::map<std::string, TEntry> entries;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* found = readdir(dir)) {
    const std::string name = found->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    if (lstat((folder + name).c_str(), &info) != 0) continue;
    std::string content;
    if (S_ISLNK(info.st_mode)) {
      char target[4096];
      const ssize_t length = readlink((folder + name).c_str(), target, sizeof target);
      content.assign(target, length > 0 ? static_cast<std::size_t>(length) : 0);
    } else if (S_ISREG(info.st_mode)) {
      std::ifstream in(folder + name, std::ios::binary);
      content.assign(std::istreambuf_iterator<char>(in), {});
    }
    entries[name] = TEntry{info.st_ino, std::hash<std::string>()(content)};
  }
  closedir(dir);
  return entries;
}

FolderRecord::FolderRecord(const std::string& folder) : folder_(folder), before_(Read(folder)) {}

::testing::AssertionResult FolderRecord::Holds(const Plan& plan, int renamed) const {
  return Check(plan, &renamed);
}

::testing::AssertionResult FolderRecord::HoldsWithoutCount(const Plan& plan) const {
  return Check(plan, nullptr);
}

::testing::AssertionResult FolderRecord::Check(const Plan& plan, const int* renamed) const {
  std::map<std::string, TEntry> after = Read(folder_);
  if (after.size() != before_.size()) {
    return ::testing::AssertionFailure()
           << before_.size() << " entries before, " << after.size() << " after";
  }
  int changed = 0;
  for (const auto& [old_name, entry] : before_) {
    // Each entry is found, once, under its old name or its planned one. Hard links share an
    // inode, so an entry is matched by inode and name together.
    const std::optional<std::string> planned = plan(old_name);
    std::string found_under;
    for (const std::string& name : {old_name, planned.value_or(old_name)}) {
      const auto match = after.find(name);
      if (match != after.end() && match->second.inode == entry.inode) {
        found_under = name;
        break;
      }
    }
    if (found_under.empty()) {
      return ::testing::AssertionFailure()
             << "'" << old_name << "' is neither under its old name nor under '"
             << planned.value_or("(none)") << "'";
    }
    if (after.at(found_under).content_hash != entry.content_hash) {
      return ::testing::AssertionFailure() << "'" << old_name << "' changed its content";
    }
    after.erase(found_under);
    if (found_under != old_name) ++changed;
  }
  if (renamed != nullptr && *renamed != changed) {
    return ::testing::AssertionFailure()
           << "the summary counts " << *renamed << " renamed files, but " << changed
           << " changed their name";
  }
  return ::testing::AssertionSuccess();
}

int SummaryCount(const std::vector<std::string>& messages) {
  const std::string before = "已经完成，共 ";
  for (const std::string& message : messages) {
    if (message.rfind(before, 0) == 0) return std::stoi(message.substr(before.size()));
  }
  return -1;
}

}  // namespace tovrel::testing
