// Batches on real FAT and exFAT volumes through their FUSE drivers, where RENAME_NOREPLACE
// and hard links are refused and the batch takes its last resort. Each test mounts a fresh
// image of a few MiB and skips, saying why, where /dev/fuse, a driver or mounting is not
// available.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "rename/RenameRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/FolderRecord.h"
#include "tests/support/FuseMount.h"
#include "tests/support/TempFolder.h"

namespace tovrel {
namespace {

using testing::FakeWindow;
using testing::FolderRecord;
using testing::FuseMount;
using testing::SummaryCount;
using testing::TempFolder;

#define MOUNT_OR_SKIP(mount)                                            \
  if (!(mount).mounted()) {                                             \
    GTEST_SKIP() << "no FUSE volume to test on: " << (mount).why_not(); \
  }                                                                     \
  static_assert(true)

// Fills the volume that holds `folder` to the last byte.
void FillVolume(const std::string& folder) {
  const int fd = open((folder + "filler").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'f');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  close(fd);
}

struct RefusedCase {
  const char* what;
  TRenameMode mode;
  std::string typed;        // suffix, or find text
  std::string replacement;  // for replace mode
  bool full_volume;
  friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.what; }
};

class FusefatRefusedNameTest : public ::testing::TestWithParam<RefusedCase> {};

// fusefat removes the source file when it refuses a rename (a driver fault; rename(2)
// alone does it, and fsck then finds the file's clusters leaked). The batch must find out
// before it renames.
TEST_P(FusefatRefusedNameTest, NoFileIsLostWhereTheDriverRefusesTheNewName) {
  const RefusedCase& c = GetParam();
  FuseMount mount(FuseMount::kFusefat, 4);
  MOUNT_OR_SKIP(mount);
  const std::string folder = mount.path() + "batch/";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  constexpr int kFiles = 12;
  for (int i = 1; i <= kFiles; ++i) {
    TempFolder::WriteFile(folder + "a" + std::to_string(i) + ".txt", "photo " + std::to_string(i));
  }
  if (c.full_volume) {
    ASSERT_NO_FATAL_FAILURE(FillVolume(mount.path()));
  }
  const FolderRecord record(folder);

  FakeWindow window;
  window.selected = c.mode;
  window.fields = {{riFolder, folder},
                   {riExtension, ".txt"},
                   {c.mode == rmAddSuffix ? riSuffix : riFindText, c.typed},
                   {riReplaceText, c.replacement}};
  PosixFileSystem file_system;
  RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);

  const int renamed = SummaryCount(window.messages);
  EXPECT_TRUE(record.Holds(
      [&](const std::string& name) -> std::optional<std::string> {
        const std::size_t dot = name.rfind('.');
        if (c.mode == rmAddSuffix) return name.substr(0, dot) + c.typed + name.substr(dot);
        return c.replacement + name.substr(c.typed.size());
      },
      renamed))
      << c.what;
  EXPECT_LT(renamed, kFiles) << c.what << ": the driver refused no rename";
  if (!c.full_volume) {
    EXPECT_EQ(renamed, 0) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FusefatRefusedNameTest,
    ::testing::Values(RefusedCase{"a new name over 255 bytes", rmAddSuffix, std::string(252, 'x'),
                                  "", false},
                      RefusedCase{"a letter outside ASCII", rmReplaceText, "a", "\xC3\xA9", false},
                      RefusedCase{"a colon", rmAddSuffix, ":", "", false},
                      RefusedCase{"an asterisk", rmAddSuffix, "*", "", false},
                      RefusedCase{"a question mark", rmAddSuffix, "?", "", false},
                      RefusedCase{"a double quote", rmAddSuffix, "\"", "", false},
                      RefusedCase{"a less-than sign", rmAddSuffix, "<", "", false},
                      RefusedCase{"a vertical bar", rmAddSuffix, "|", "", false},
                      RefusedCase{"a backslash", rmAddSuffix, "\\", "", false},
                      RefusedCase{"a full volume and long names that need new directory entries",
                                  rmAddSuffix, "_" + std::string(150, 'l'), "", true}),
    testing::CaseName());

class FuseCaseOnlyTest : public ::testing::TestWithParam<FuseMount::TDriver> {};

// Both drivers refuse a case-only rename with RENAME_NOREPLACE and hard links, find the
// file under any letter case, and report another inode for each spelling of its name.
TEST_P(FuseCaseOnlyTest, ACaseOnlyRenameCountsAndLeavesExactlyTheNewName) {
  FuseMount mount(GetParam(), 8);
  MOUNT_OR_SKIP(mount);
  const std::string folder = mount.path();
  TempFolder::WriteFile(folder + "Photo1.txt", "the photo");
  TempFolder::WriteFile(folder + "other.txt", "another file");
  const FolderRecord record(folder);

  FakeWindow window;
  window.selected = rmReplaceText;
  window.fields = {
      {riFolder, folder}, {riExtension, ".txt"}, {riFindText, "photo"}, {riReplaceText, "photo"}};
  PosixFileSystem file_system;
  RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);

  EXPECT_EQ(SummaryCount(window.messages), 1);
  EXPECT_EQ(TempFolder::FilesIn(folder),
            (std::map<std::string, std::string>{{"other.txt", "another file"},
                                                {"photo1.txt", "the photo"}}));
  EXPECT_TRUE(record.Holds(
      [](const std::string& name) -> std::optional<std::string> {
        if (name == "Photo1.txt") return "photo1.txt";
        return std::nullopt;
      },
      1));
}

// The question's details ask the folder what the batch asks it: on a volume that ignores
// letter case, X.txt taken by the first file is x.txt for the second, and a case-only rename
// is the file's own.
TEST_P(FuseCaseOnlyTest, ThePreviewIsWhatTheBatchThenDoes) {
  FuseMount mount(GetParam(), 8);
  MOUNT_OR_SKIP(mount);
  const std::string folder = mount.path();
  for (const std::string name : {"Xa.txt", "xaa.txt", "Ab.txt"}) {
    TempFolder::WriteFile(folder + name, name);
  }
  FakeWindow window;
  window.selected = rmReplaceText;
  window.fields = {
      {riFolder, folder}, {riExtension, ".txt"}, {riFindText, "a"}, {riReplaceText, ""}};
  PosixFileSystem file_system;
  RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);
  ASSERT_EQ(window.details.size(), 1u);
  EXPECT_EQ(window.details[0],
            "Ab.txt → b.txt\r\nXa.txt → X.txt\r\nxaa.txt（新文件名已被占用，不改名）");
  EXPECT_EQ(TempFolder::FilesIn(folder),
            (std::map<std::string, std::string>{
                {"b.txt", "Ab.txt"}, {"X.txt", "Xa.txt"}, {"xaa.txt", "xaa.txt"}}));
  EXPECT_EQ(SummaryCount(window.messages), 2);
}

INSTANTIATE_TEST_SUITE_P(Drivers, FuseCaseOnlyTest,
                         ::testing::Values(FuseMount::kFusefat, FuseMount::kExfatFuse),
                         [](const ::testing::TestParamInfo<FuseMount::TDriver>& row) {
                           return std::string(row.param == FuseMount::kFusefat ? "fusefat"
                                                                               : "exfat_fuse");
                         });

std::string Numbered(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "f%04d.txt", number);
  return name;
}

std::string Suffixed(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "f%04d_x.txt", number);
  return name;
}

// Another program creates, with O_EXCL, the new names that the batch is about to give: it
// follows the batch through the folder and claims the name of the file in hand or of one
// of the next two, at random moments. On exfat-fuse, where the batch takes its last resort,
// a program that creates with O_EXCL must never lose its file.
TEST(FuseRaceTest, AFileCreatedWithOExclDuringTheBatchIsNeverReplaced) {
  FuseMount mount(FuseMount::kExfatFuse, 8);
  MOUNT_OR_SKIP(mount);
  const std::string folder = mount.path();
  constexpr int kFiles = 800;
  for (int i = 1; i <= kFiles; ++i) TempFolder::WriteFile(folder + Numbered(i), Numbered(i));

  int start[2];
  int made[2];
  int stop[2];
  ASSERT_EQ(pipe(start), 0);
  ASSERT_EQ(pipe(made), 0);
  ASSERT_EQ(pipe2(stop, O_NONBLOCK), 0);
  const pid_t racer = fork();
  ASSERT_GE(racer, 0);
  if (racer == 0) {
    close(made[0]);
    char go;
    if (read(start[0], &go, 1) != 1) _exit(1);
    unsigned int random = static_cast<unsigned int>(getpid());
    struct stat info;
    // It stops when the batch is over, between two files of its own.
    for (int next = 1; next <= kFiles && read(stop[0], &go, 1) != 1;) {
      if (stat((folder + Numbered(next)).c_str(), &info) != 0 ||
          stat((folder + Suffixed(next)).c_str(), &info) == 0) {
        ++next;  // renamed, or its new name is taken
        continue;
      }
      random = random * 1103515245u + 12345u;
      const int target = next + static_cast<int>((random >> 16) % 3);
      const int fd = open((folder + Suffixed(target)).c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
      if (fd >= 0) {
        const bool written = write(fd, "racer", 5) == 5;
        close(fd);
        if (!written || write(made[1], &target, sizeof target) != sizeof target) _exit(1);
      }
      usleep((random >> 8) % 2000);
    }
    _exit(0);
  }
  close(made[1]);
  bool released = false;
  FakeWindow window;
  window.on_pump = [&] {
    if (!released && window.status_texts.size() >= 3) released = write(start[1], "g", 1) == 1;
  };
  window.selected = rmAddSuffix;
  window.fields = {{riFolder, folder}, {riExtension, ".txt"}, {riSuffix, "_x"}};
  PosixFileSystem file_system;
  RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);
  ASSERT_EQ(write(stop[1], "s", 1), 1);
  waitpid(racer, nullptr, 0);
  std::vector<int> claimed;
  for (int number; read(made[0], &number, sizeof number) == sizeof number;) {
    claimed.push_back(number);
  }
  close(made[0]);
  for (const int fd : {start[0], start[1], stop[0], stop[1]}) close(fd);
  ASSERT_TRUE(released);

  const std::map<std::string, std::string> after = TempFolder::FilesIn(folder);
  const auto content = [&](const std::string& name) {
    const auto found = after.find(name);
    return found == after.end() ? std::string("(none)") : found->second;
  };
  int lost = 0;
  for (const int number : claimed) lost += content(Suffixed(number)) == "racer" ? 0 : 1;
  EXPECT_EQ(lost, 0) << "of " << claimed.size() << " files that the other program created";
  int renamed = 0;
  for (int i = 1; i <= kFiles; ++i) {
    const bool kept = content(Numbered(i)) == Numbered(i);
    EXPECT_TRUE(kept || content(Suffixed(i)) == Numbered(i)) << Numbered(i) << " is gone";
    renamed += kept ? 0 : 1;
  }
  EXPECT_EQ(renamed, SummaryCount(window.messages));
  // Nothing else appeared: no placeholder, no temporary name.
  EXPECT_EQ(after.size(), static_cast<std::size_t>(kFiles) + claimed.size());
  EXPECT_GT(claimed.size(), 0u) << "the other program never claimed a name";
}

}  // namespace
}  // namespace tovrel
