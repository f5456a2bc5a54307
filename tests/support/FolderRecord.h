#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tovrel::testing {

// What a batch promises, checked on a real folder: every entry that was there before is
// there afterwards exactly once (the same inode, the same content), under its old name or
// under the name the batch meant to give it, and nothing else appeared.
class FolderRecord {
 public:
  // The new name a batch means to give an entry, or nothing when it should keep its name.
  using Plan = std::function<std::optional<std::string>(const std::string& old_name)>;

  explicit FolderRecord(const std::string& folder);

  // Checks the folder now. `renamed` is the count the batch reported: it must equal the
  // number of entries whose name changed.
  ::testing::AssertionResult Holds(const Plan& plan, int renamed) const;
  // As Holds, for a batch that may have stopped anywhere: no count to compare.
  ::testing::AssertionResult HoldsWithoutCount(const Plan& plan) const;

  std::size_t size() const { return before_.size(); }

 private:
  struct TEntry {
    ino_t inode;
    std::size_t content_hash;  // a file's bytes, a link's target, nothing for a folder
  };
  ::testing::AssertionResult Check(const Plan& plan, const int* renamed) const;

  std::string folder_;
  std::map<std::string, TEntry> before_;

  static std::map<std::string, TEntry> Read(const std::string& folder);
};

// The count in the summary message "已经完成，共 N 个文件被改名!", or -1 when there is none.
int SummaryCount(const std::vector<std::string>& messages);

}  // namespace tovrel::testing
