// An editor saves a file by writing the new content under a temporary name in the same
// folder and renaming that onto the file's name. Here one saves each file of a batch at the
// moment the batch renames it, on volumes that know no RENAME_NOREPLACE but take hard links
// (ntfs-3g, and sshfs with its defaults), where a rename takes more than one step. Whatever
// the two do in between, no version the editor saved may be lost. Each volume is mounted
// fresh, and the test skips, saying why, where it cannot be.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "rename/RenameRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/FuseMount.h"
#include "tests/support/SshfsMount.h"
#include "tests/support/TempFolder.h"

namespace tovrel {
namespace {

using testing::FuseMount;
using testing::SshfsMount;
using testing::TempFolder;

enum TVolume { kNtfs3g, kSshfs };

// One of the volumes, mounted for as long as it lives.
class Volume {
 public:
  explicit Volume(TVolume kind) {
    if (kind == kNtfs3g) {
      ntfs_.emplace(FuseMount::kNtfs3g, 16);
    } else {
      sshfs_.emplace();
    }
  }
  bool mounted() const { return ntfs_ ? ntfs_->mounted() : sshfs_->mounted(); }
  const std::string& why_not() const { return ntfs_ ? ntfs_->why_not() : sshfs_->why_not(); }
  const std::string& path() const { return ntfs_ ? ntfs_->path() : sshfs_->path(); }

 private:
  std::optional<FuseMount> ntfs_;
  std::optional<SshfsMount> sshfs_;
};

struct VolumeCase {
  const char* what;
  TVolume volume;
  friend void PrintTo(const VolumeCase& row, std::ostream* out) { *out << row.what; }
};

constexpr int kFiles = 30;
constexpr int kMostRuns = 25;
// No new run starts after this, so that a slow volume still ends in time.
constexpr std::chrono::seconds kTimeForRuns(6);

std::string FileName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "f%02d.txt", number);
  return name;
}

std::string Original(const std::string& name) {
  return "original " + name;
}

// Saves `content` as `name` of `folder` the editor's way; true when the rename was made.
bool Save(const std::string& folder, const std::string& name, const std::string& content) {
  const std::string temporary = folder + name + ".save-tmp";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written =
      write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  if (close(fd) == 0 && written && std::rename(temporary.c_str(), (folder + name).c_str()) == 0) {
    return true;
  }
  unlink(temporary.c_str());
  return false;
}

// What one run saw: the saves the editor made, and each thing found wrong, one line each.
struct RunResult {
  int saves = 0;
  int lost = 0;  // saved versions found in no file of the folder
  std::vector<std::string> faults;
};

// One batch over a fresh folder of kFiles files, an editor saving each file while the batch
// renames it. The batch goes through the platform layer as the rename request does: it
// lists the folder, then renames each listed file.
RunResult RunOnce(const std::string& folder) {
  RunResult result;
  if (mkdir(folder.c_str(), 0755) != 0) {
    result.faults.push_back("cannot make " + folder);
    return result;
  }
  for (int i = 1; i <= kFiles; ++i) {
    TempFolder::WriteFile(folder + FileName(i), Original(FileName(i)));
  }

  PosixFileSystem file_system;
  const std::unique_ptr<Folder> listed = file_system.OpenFolder(folder);
  if (listed == nullptr) {
    result.faults.push_back("cannot open " + folder);
    return result;
  }
  std::vector<std::string> batch;
  for (TFolderEntry entry; listed->Next(entry);) {
    const std::string name(entry.name);
    if (!entry.is_directory && name.size() > 4 && name.substr(name.size() - 4) == ".txt") {
      batch.push_back(name);
    }
  }
  if (batch.size() != static_cast<std::size_t>(kFiles)) {
    result.faults.push_back("the listing found " + std::to_string(batch.size()) + " files");
    return result;
  }

  // The batch's file in hand; batch.size() once the batch is over.
  std::atomic<int> at{-1};
  std::map<std::string, std::string> last_saved;  // by name, the saver's alone until joined
  std::set<std::string> saved_ever;
  // The editor saves each file once, as soon as the batch takes it in hand, and then waits
  // for the next: a loss shows only where no later save of the same name makes it good.
  std::thread saver([&] {
    for (int version = 1, done = -1;;) {
      const int file = at.load();
      if (file >= static_cast<int>(batch.size())) break;
      if (file == done) {
        std::this_thread::yield();
        continue;
      }
      done = file;
      const std::string& name = batch[static_cast<std::size_t>(file)];
      const std::string content = "saved " + name + " #" + std::to_string(version++);
      if (Save(folder, name, content)) {
        last_saved[name] = content;
        saved_ever.insert(content);
        ++result.saves;
      }
    }
  });
  std::map<std::string, bool> reported;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    at.store(static_cast<int>(i));
    reported[batch[i]] = listed->RenameNoReplace(batch[i], "r_" + batch[i]);
  }
  at.store(static_cast<int>(batch.size()));
  saver.join();

  const std::map<std::string, std::string> after = TempFolder::FilesIn(folder);
  std::map<std::string, int> copies;  // content -> how many files hold it
  for (const auto& [name, content] : after) ++copies[content];
  for (const auto& [name, content] : last_saved) {
    if (copies.count(content) == 0) {
      ++result.lost;
      result.faults.push_back("the last version saved as " + name + " (\"" + content +
                              "\") is in no file");
    }
  }
  for (const auto& [content, count] : copies) {
    if (count > 1) {
      result.faults.push_back(std::to_string(count) + " files hold \"" + content + "\"");
    }
  }
  for (const std::string& name : batch) {
    const bool touched = last_saved.count(name) != 0;
    if (!touched && copies.count(Original(name)) == 0) {
      result.faults.push_back(name + ", never saved by the editor, is gone");
    }
    const auto renamed = after.find("r_" + name);
    if ((renamed != after.end()) != reported[name]) {
      result.faults.push_back(name + ": the rename was reported " +
                              (reported[name] ? "made" : "not made") + ", and r_" + name +
                              (renamed != after.end() ? " exists" : " does not exist"));
    } else if (renamed != after.end() && renamed->second != Original(name) &&
               saved_ever.count(renamed->second) == 0) {
      result.faults.push_back("r_" + name + " holds \"" + renamed->second + "\"");
    }
  }
  for (const auto& [name, content] : after) {
    const std::string old_name = name.rfind("r_", 0) == 0 ? name.substr(2) : name;
    if (reported.count(old_name) == 0) {
      result.faults.push_back("the folder holds " + name + " (\"" + content + "\")");
    }
  }
  return result;
}

class RacingSaverTest : public ::testing::TestWithParam<VolumeCase> {};

// Where a rename is a hard link under the new name and then the removal of the old name,
// the editor's save can land in between: the removal then takes the file just saved. A
// batch must never remove a name that another program may have saved to since.
TEST_P(RacingSaverTest, NoVersionTheEditorSavedIsLostWhileTheBatchRenames) {
  const VolumeCase& row = GetParam();
  const Volume volume(row.volume);
  if (!volume.mounted()) {
    GTEST_SKIP() << "no " << row.what << " volume to test on: " << volume.why_not();
  }
  const auto end = std::chrono::steady_clock::now() + kTimeForRuns;
  int runs = 0;
  int failed_runs = 0;
  int lost = 0;
  int saves = 0;
  std::vector<std::string> first_faults;
  while (runs < kMostRuns && (runs == 0 || std::chrono::steady_clock::now() < end)) {
    const std::string folder = volume.path() + "run" + std::to_string(runs) + "/";
    const RunResult result = RunOnce(folder);
    ++runs;
    saves += result.saves;
    lost += result.lost;
    if (!result.faults.empty()) {
      ++failed_runs;
      if (first_faults.empty()) first_faults = result.faults;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string faults;
  for (const std::string& fault : first_faults) faults += "\n  " + fault;
  EXPECT_EQ(failed_runs, 0) << row.what << ": " << failed_runs << " of " << runs
                            << " runs went wrong, " << lost << " of " << saves
                            << " saved versions lost; in the first of them:" << faults;
  EXPECT_GT(saves, 0) << "the editor saved nothing while the batch ran";
}

INSTANTIATE_TEST_SUITE_P(Volumes, RacingSaverTest,
                         ::testing::Values(VolumeCase{"ntfs-3g", kNtfs3g},
                                           VolumeCase{"sshfs", kSshfs}),
                         testing::CaseName());

class UndoOnVolumeTest : public ::testing::TestWithParam<VolumeCase> {};

// On these volumes a FUSE driver numbers the files (sshfs gives another inode once the
// kernel forgets a name): the undo still knows the batch's files, and only those.
TEST_P(UndoOnVolumeTest, TheUndoGivesBackTheNamesOfTheBatchsFilesOnly) {
  const VolumeCase& row = GetParam();
  const Volume volume(row.volume);
  if (!volume.mounted()) {
    GTEST_SKIP() << "no " << row.what << " volume to test on: " << volume.why_not();
  }
  for (const bool replaced : {false, true}) {
    const std::string folder = volume.path() + (replaced ? "replaced/" : "kept/");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    for (const std::string name : {"b.txt", "c.txt", "d.txt"}) {
      TempFolder::WriteFile(folder + name, Original(name));
    }
    testing::FakeWindow window;
    window.selected = rmAddSuffix;
    window.fields = {{riFolder, folder}, {riExtension, ".txt"}, {riSuffix, "_x"}};
    window.answer_undo = true;
    window.on_offer_undo = [&] {
      if (!replaced) return;
      // Another program moves c_x.txt away and writes a new file under its name.
      ASSERT_EQ(std::rename((folder + "c_x.txt").c_str(), (folder + "moved.dat").c_str()), 0);
      TempFolder::WriteFile(folder + "c_x.txt", "a new file");
    };
    PosixFileSystem file_system;
    RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);
    std::map<std::string, std::string> expected = {
        {"b.txt", Original("b.txt")}, {"c.txt", Original("c.txt")}, {"d.txt", Original("d.txt")}};
    if (replaced) {
      expected.erase("c.txt");
      expected["c_x.txt"] = "a new file";
      expected["moved.dat"] = Original("c.txt");
    }
    EXPECT_EQ(TempFolder::FilesIn(folder), expected) << row.what << ", " << replaced;
    EXPECT_EQ(
        window.messages.back(),
        replaced
            ? "已经撤销，2 个文件恢复了原名，1 个文件没能恢复（已被移动、删除，或原名已被占用）!"
            : "已经撤销，共 3 个文件恢复了原名!")
        << row.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Volumes, UndoOnVolumeTest,
                         ::testing::Values(VolumeCase{"ntfs-3g", kNtfs3g},
                                           VolumeCase{"sshfs", kSshfs}),
                         testing::CaseName());

}  // namespace
}  // namespace tovrel
