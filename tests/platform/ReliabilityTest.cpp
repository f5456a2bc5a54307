// What a batch promises whatever happens during it, on real folders through the kernel:
// every file that was in the folder is still there, exactly once, with its content, under
// its old name or its new one; nothing outside the batch is touched; and the summary counts
// exactly the files whose name changed.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>

#include "platform/PosixFileSystem.h"
#include "rename/Leftovers.h"
#include "rename/RenameRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/FailingCalls.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/FolderRecord.h"
#include "tests/support/TempFolder.h"

namespace tovrel {
namespace {

using testing::FailingCalls;
using testing::FakeWindow;
using testing::FolderRecord;
using testing::SummaryCount;
using testing::TempFolder;

// The plan of a suffix batch with "_x" over ".txt" files: the suffix goes before the last
// dot of every name that does not already hold it.
std::optional<std::string> SuffixPlan(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.substr(dot) != ".txt" ||
      name.find("_x") != std::string::npos) {
    return std::nullopt;
  }
  return name.substr(0, dot) + "_x" + name.substr(dot);
}

std::string Numbered(int number) {
  const std::string digits = std::to_string(number);
  return "f" + std::string(4 - std::min<std::size_t>(4, digits.size()), '0') + digits + ".txt";
}

class ReliabilityTest : public ::testing::Test {
 protected:
  void AddBatch(int count) {
    for (int i = 1; i <= count; ++i) folder_.AddFile(Numbered(i));
    folder_.AddFile("notes.log");
    folder_.AddFolder("album.txt");
  }

  // A suffix batch of "_x" over the ".txt" files of the test folder.
  void RunSuffixBatch(FileSystem& file_system) {
    window_.selected = rmAddSuffix;
    window_.fields = {{riFolder, folder_.path()}, {riExtension, ".txt"}, {riSuffix, "_x"}};
    RunRenameRequest(window_, file_system, texts_, TCodePage::cpUtf8);
  }

  TempFolder folder_;
  FakeWindow window_;
  TTexts texts_;
};

struct FaultCase {
  const char* what;
  int rename_error;
  int fail_from;   // the first rename call that fails
  int fail_count;  // how many fail; -1: all from there on
  int link_error;
  int expected_renamed;
  const char* reason;  // what the summary's details say of each file not renamed
  friend void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.what; }
};

class GateFaultTest : public ReliabilityTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(GateFaultTest, AFailingRenameLeavesThatFileAloneAndIsNotCounted) {
  const FaultCase& c = GetParam();
  AddBatch(5);
  const FolderRecord record(folder_.path());
  FailingCalls calls;
  calls.renameat2_error = c.rename_error;
  calls.renameat2_fail_from = c.fail_from;
  calls.renameat2_fail_count = c.fail_count;
  calls.link_error = c.link_error;
  PosixFileSystem file_system(calls);

  RunSuffixBatch(file_system);
  EXPECT_EQ(SummaryCount(window_.messages), c.expected_renamed) << c.what;
  EXPECT_TRUE(record.Holds(SuffixPlan, SummaryCount(window_.messages))) << c.what;
  EXPECT_EQ(window_.messages.size(), 1u) << "a refused rename shows no message of its own";
  // The summary's details list each file that was not renamed, and why.
  ASSERT_EQ(window_.report_details.size(), 1u);
  std::vector<std::string> lines;
  const std::string& details = window_.report_details[0];
  for (std::size_t start = 0; start < details.size();) {
    const std::size_t end = std::min(details.find("\r\n", start), details.size());
    lines.push_back(details.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(5 - c.expected_renamed)) << c.what;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.substr(line.find("（")), std::string("（") + c.reason + "）") << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GateFaultTest,
    ::testing::Values(
        FaultCase{"EEXIST: the name was taken", EEXIST, 2, 2, 0, 3, "新文件名已被占用，未改名"},
        FaultCase{"ENOENT: the file vanished after the listing", ENOENT, 1, 1, 0, 4,
                  "文件已不在原处，未改名"},
        FaultCase{"EACCES: no write permission", EACCES, 1, -1, 0, 0, "没有权限，未改名"},
        FaultCase{"EPERM: an immutable file", EPERM, 2, 1, 0, 4, "没有权限，未改名"},
        FaultCase{"EROFS: read-only file system", EROFS, 3, -1, 0, 2, "文件系统只读，未改名"},
        FaultCase{"ENOSPC: a full volume", ENOSPC, 1, 2, 0, 3, "磁盘已满，未改名"},
        FaultCase{"ENAMETOOLONG", ENAMETOOLONG, 5, 1, 0, 4, "文件系统不接受新文件名，未改名"},
        FaultCase{"EXDEV", EXDEV, 2, 1, 0, 4, "文件系统不接受新文件名，未改名"},
        FaultCase{"EINVAL: flag unsupported, through a temporary name and a link", EINVAL, 1, -1, 0,
                  5, ""},
        FaultCase{"EPERM on link too: checked rename as the last resort", EINVAL, 1, -1, EPERM, 5,
                  ""},
        FaultCase{"EACCES on link: refused", EINVAL, 1, -1, EACCES, 0, "没有权限，未改名"}),
    testing::CaseName());

TEST_F(ReliabilityTest, TheLastResortNeverRenamesOntoATakenName) {
  AddBatch(3);
  folder_.AddFile("f0002_x.txt", "someone else's");
  const FolderRecord record(folder_.path());
  FailingCalls calls;
  calls.renameat2_error = EINVAL;
  calls.link_error = EPERM;
  PosixFileSystem file_system(calls);
  RunSuffixBatch(file_system);
  // f0002_x.txt holds the suffix already and is passed over; f0002.txt may not take its name.
  EXPECT_TRUE(record.Holds(
      [](const std::string& name) { return name == "f0002.txt" ? std::nullopt : SuffixPlan(name); },
      SummaryCount(window_.messages)));
  EXPECT_EQ(SummaryCount(window_.messages), 2);
}

TEST_F(ReliabilityTest, AFileThatVanishesDuringTheRunIsPassedOver) {
  AddBatch(20);
  const std::vector<std::string> order = testing::BatchOrder(folder_.path(), ".txt");
  const std::string vanishing = order.back();  // the batch reaches it last
  window_.on_pump = [&] {
    // Another program removes a listed file while the batch runs.
    if (window_.status_texts.size() == 3) unlink((folder_.path() + vanishing).c_str());
  };
  PosixFileSystem file_system;
  RunSuffixBatch(file_system);
  const std::map<std::string, std::string> after = folder_.Files();
  EXPECT_EQ(after.count(vanishing) + after.count(*SuffixPlan(vanishing)), 0u);
  for (int i = 1; i <= 20; ++i) {
    if (Numbered(i) != vanishing) {
      EXPECT_EQ(after.at(*SuffixPlan(Numbered(i))), Numbered(i));
    }
  }
  EXPECT_EQ(SummaryCount(window_.messages), 19);
  EXPECT_EQ(after.size(), 20u);  // 19 files and the log
}

// A batch of the files listed before the failure would count too few and number them
// wrongly: the request says the folder cannot be read, and renames nothing.
TEST_F(ReliabilityTest, AnEnumerationThatFailsHalfwayIsSaidAndRenamesNothing) {
  AddBatch(10);
  const FolderRecord record(folder_.path());
  FailingCalls calls;
  calls.readdir_after = 6;
  PosixFileSystem file_system(calls);
  RunSuffixBatch(file_system);
  EXPECT_TRUE(window_.questions.empty());
  EXPECT_EQ(window_.messages, std::vector<std::string>{"无法读取目录 " + folder_.path()});
  EXPECT_TRUE(record.Holds(SuffixPlan, 0));
}

TEST_F(ReliabilityTest, ADirectoryTestThatFailsAfterBrowsingStopsTheRequest) {
  AddBatch(3);
  const FolderRecord record(folder_.path());
  FailingCalls calls;
  calls.stat_error = EACCES;
  PosixFileSystem file_system(calls);
  RunSuffixBatch(file_system);
  EXPECT_EQ(window_.messages, std::vector<std::string>{"目录不存在"});
  EXPECT_TRUE(record.Holds([](const std::string&) { return std::nullopt; }, 0));
}

struct InputCase {
  const char* what;
  TRenameMode mode;
  std::vector<std::string> names;
  std::string typed;                            // prefix, suffix or find text
  std::string replacement;                      // for replace mode
  std::map<std::string, std::string> intended;  // old name -> the name the batch means to give
  int renamed;
  friend void PrintTo(const InputCase& row, std::ostream* out) { *out << row.what; }
};

class BadInputTest : public ReliabilityTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(BadInputTest, EndsAsAUserWouldExpect) {
  const InputCase& c = GetParam();
  folder_.AddFiles(c.names);
  folder_.AddFile("other.log");
  const FolderRecord record(folder_.path());
  window_.Fill(c.mode, folder_.path(), ".txt", c.typed, c.replacement);
  PosixFileSystem file_system;
  RunRenameRequest(window_, file_system, texts_, TCodePage::cpUtf8);
  EXPECT_EQ(SummaryCount(window_.messages), c.renamed) << c.what;
  EXPECT_TRUE(record.Holds(
      [&](const std::string& name) -> std::optional<std::string> {
        const auto found = c.intended.find(name);
        return found == c.intended.end() ? std::nullopt : std::optional<std::string>(found->second);
      },
      c.renamed))
      << c.what;
}

const std::string k300(300, 'x');
const std::string k251(251, 'n');

INSTANTIATE_TEST_SUITE_P(
    TypedTexts, BadInputTest,
    ::testing::Values(
        InputCase{
            "a NUL byte in the suffix", rmAddSuffix, {"a.txt"}, std::string("x\0y", 3), "", {}, 0},
        InputCase{"a suffix of 300 bytes is too long for a name",
                  rmAddSuffix,
                  {"a.txt"},
                  k300,
                  "",
                  {},
                  0},
        InputCase{"GBK bytes in a UTF-8 locale are kept",
                  rmAddSuffix,
                  {"a.txt"},
                  "\xC4\xE3",
                  "",
                  {{"a.txt", "a\xC4\xE3.txt"}},
                  1},
        InputCase{"an invalid UTF-8 byte is kept",
                  rmReplaceText,
                  {"a.txt"},
                  "a",
                  "\xFF",
                  {{"a.txt", "\xFF.txt"}},
                  1}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    FileNames, BadInputTest,
    ::testing::Values(
        InputCase{"spaces",
                  rmAddSuffix,
                  {"my photo.txt"},
                  "_x",
                  "",
                  {{"my photo.txt", "my photo_x.txt"}},
                  1},
        InputCase{"a newline",
                  rmAddSuffix,
                  {"line\nbreak.txt"},
                  "_x",
                  "",
                  {{"line\nbreak.txt", "line\nbreak_x.txt"}},
                  1},
        InputCase{
            "a leading dash", rmReplaceText, {"-rf.txt"}, "rf", "x", {{"-rf.txt", "-x.txt"}}, 1},
        InputCase{"255 bytes cannot grow", rmAddSuffix, {k251 + ".txt"}, "_x", "", {}, 0},
        InputCase{"255 bytes can shrink",
                  rmReplaceText,
                  {k251 + ".txt"},
                  "nnnnn",
                  "",
                  {{k251 + ".txt", std::string(1, 'n') + ".txt"}},
                  1},
        InputCase{"GBK bytes in a UTF-8 locale",
                  rmAddSuffix,
                  {"\xC4\xE3.txt"},
                  "_x",
                  "",
                  {{"\xC4\xE3.txt", "\xC4\xE3_x.txt"}},
                  1},
        InputCase{"two files onto one name",
                  rmReplaceText,
                  {"ab.txt", "aab.txt"},
                  "a",
                  "",
                  {{"ab.txt", "b.txt"}, {"aab.txt", "b.txt"}},
                  1},
        InputCase{"a new name that another listed file has",
                  rmReplaceText,
                  {"ay.txt", "a.txt"},
                  "y",
                  "",
                  {{"ay.txt", "a.txt"}},
                  0},
        InputCase{"a chain: one new name is another's old name",
                  rmReplaceText,
                  {"a1.txt", "a2.txt"},
                  "a1",
                  "a2",
                  {{"a1.txt", "a2.txt"}},
                  0}),
    testing::CaseName());

TEST_F(ReliabilityTest, LinksAreRenamedAsThemselvesAndFoldersAreLeftAlone) {
  folder_.AddFile("target.dat", "the real file");
  folder_.AddFolder("sub");
  const std::string at = folder_.path();
  ASSERT_EQ(symlink((at + "target.dat").c_str(), (at + "file-link.txt").c_str()), 0);
  ASSERT_EQ(symlink((at + "sub").c_str(), (at + "folder-link.txt").c_str()), 0);
  ASSERT_EQ(symlink("/nonexistent", (at + "dangling.txt").c_str()), 0);
  folder_.AddFile("h1.txt", "shared");
  ASSERT_EQ(link((at + "h1.txt").c_str(), (at + "h2.txt").c_str()), 0);
  const FolderRecord record(at);
  PosixFileSystem file_system;
  RunSuffixBatch(file_system);
  EXPECT_EQ(SummaryCount(window_.messages), 4);  // two links to files, two hard links
  EXPECT_TRUE(record.Holds(
      [](const std::string& name) {
        return name == "folder-link.txt" ? std::nullopt : SuffixPlan(name);
      },
      4));
  char target[256] = {};
  ASSERT_GT(readlink((at + "file-link_x.txt").c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(std::string(target), at + "target.dat");
}

// The undo in the summary puts every file back under its old name: the same inode, the same
// content, links and hard links included, on the rename path of each kind of file system.
TEST_F(ReliabilityTest, AnUndoRestoresTheFolderExactly) {
  for (const int renameat2_error : {0, EINVAL}) {
    TempFolder folder;
    for (int i = 1; i <= 20; ++i) folder.AddFile(Numbered(i));
    folder.AddFile("target.dat", "the real file");
    const std::string at = folder.path();
    ASSERT_EQ(symlink((at + "target.dat").c_str(), (at + "link.txt").c_str()), 0);
    ASSERT_EQ(link((at + "f0001.txt").c_str(), (at + "hard.txt").c_str()), 0);
    const FolderRecord record(at);
    FailingCalls calls;
    calls.renameat2_error = renameat2_error;
    PosixFileSystem file_system(calls);
    FakeWindow window;
    window.answer_undo = true;
    window.selected = rmAddSuffix;
    window.fields = {{riFolder, at}, {riExtension, ".txt"}, {riSuffix, "_x"}};
    RunRenameRequest(window, file_system, texts_, TCodePage::cpUtf8);
    EXPECT_EQ(window.undo_offers.size(), 1u) << renameat2_error;
    EXPECT_EQ(window.messages.back(), "已经撤销，共 22 个文件恢复了原名!") << renameat2_error;
    EXPECT_TRUE(record.Holds([](const std::string&) { return std::nullopt; }, 0))
        << renameat2_error;
  }
}

TEST_F(ReliabilityTest, AChainOfSerialNumbersNeverReplacesAFile) {
  // With an empty prefix, one file's new name can be another listed file's old name.
  folder_.AddFiles({"1.txt", "2.txt", "3.txt", "4.txt", "a.txt"});
  const std::vector<std::string> order = testing::BatchOrder(folder_.path(), ".txt");
  const FolderRecord record(folder_.path());
  window_.selected = rmSerialNumber;
  window_.fields = {{riFolder, folder_.path()}, {riExtension, ".txt"}};
  PosixFileSystem file_system;
  RunRenameRequest(window_, file_system, texts_, TCodePage::cpUtf8);
  EXPECT_TRUE(record.Holds(
      [&](const std::string& name) -> std::optional<std::string> {
        const auto place = std::find(order.begin(), order.end(), name) - order.begin() + 1;
        return std::to_string(place) + ".txt";
      },
      SummaryCount(window_.messages)));
}

// How many names in the folder end in `ending`, read without opening the files.
int CountNamesEndingIn(const std::string& folder, const std::string& ending) {
  int count = 0;
  for (const std::string& name : testing::BatchOrder(folder, ".txt")) {
    if (name.size() > ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      ++count;
  }
  return count;
}

TEST_F(ReliabilityTest, AnotherProgramsFilesUnderTheNewNamesSurvive) {
  constexpr int kFiles = 2000;
  AddBatch(kFiles);
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  const pid_t racer = fork();
  ASSERT_GE(racer, 0);
  if (racer == 0) {
    // From the last file back, claim the names the batch is about to give.
    char go;
    if (read(start[0], &go, 1) != 1) _exit(1);
    for (int i = kFiles; i >= 1; --i) {
      const std::string name = folder_.path() + *SuffixPlan(Numbered(i));
      const int fd = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
      if (fd >= 0) {
        if (write(fd, "racer", 5) != 5) _exit(1);
        close(fd);
      }
    }
    _exit(0);
  }
  bool released = false;
  window_.on_pump = [&] {
    // The first file is renamed: let the racer go while the rest of the batch runs.
    if (!released && window_.status_texts.size() >= 3) {
      released = write(start[1], "g", 1) == 1;
    }
  };
  PosixFileSystem file_system;
  window_.selected = rmAddSuffix;
  window_.fields = {{riFolder, folder_.path()}, {riExtension, ".txt"}, {riSuffix, "_x"}};
  RunRenameRequest(window_, file_system, texts_, TCodePage::cpUtf8);
  ASSERT_TRUE(released);
  int status = 0;
  waitpid(racer, &status, 0);
  close(start[0]);
  close(start[1]);

  // Every file the racer made still holds what it wrote; every batch file is there once.
  const std::map<std::string, std::string> after = folder_.Files();
  int racer_files = 0;
  int renamed = 0;
  for (int i = 1; i <= kFiles; ++i) {
    const std::string old_name = Numbered(i);
    const std::string new_name = *SuffixPlan(old_name);
    const bool kept = after.count(old_name) == 1;
    const bool claimed = after.count(new_name) == 1 && after.at(new_name) == "racer";
    racer_files += claimed ? 1 : 0;
    if (!kept) {
      ASSERT_FALSE(claimed) << old_name << " is gone and " << new_name << " is the racer's";
      ASSERT_EQ(after.at(new_name), old_name) << new_name << " does not hold " << old_name;
      ++renamed;
    } else {
      ASSERT_EQ(after.at(old_name), old_name);
    }
  }
  EXPECT_EQ(renamed, SummaryCount(window_.messages));
  EXPECT_EQ(after.size(), static_cast<std::size_t>(kFiles + racer_files + 1));  // and the log
  EXPECT_GT(racer_files, 0) << "the racer never claimed a name";
}

TEST_F(ReliabilityTest, ABatchKilledHalfwayLosesNoFile) {
  constexpr int kFiles = 10000;
  AddBatch(kFiles);
  const FolderRecord record(folder_.path());
  const pid_t batch = fork();
  ASSERT_GE(batch, 0);
  if (batch == 0) {
    PosixFileSystem file_system;
    FakeWindow window;
    window.selected = rmAddSuffix;
    window.fields = {{riFolder, folder_.path()}, {riExtension, ".txt"}, {riSuffix, "_x"}};
    RunRenameRequest(window, file_system, texts_, TCodePage::cpUtf8);
    _exit(0);
  }
  // Kill it once a good part of the batch is renamed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (CountNamesEndingIn(folder_.path(), "_x.txt") < kFiles / 3 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(batch, SIGKILL);
  int status = 0;
  waitpid(batch, &status, 0);
  const int renamed = CountNamesEndingIn(folder_.path(), "_x.txt");
  EXPECT_GT(renamed, 0);
  EXPECT_TRUE(record.HoldsWithoutCount(SuffixPlan));
  if (WIFSIGNALED(status)) {
    EXPECT_LT(renamed, kFiles) << "killed after the end";
  }
}

// Where the file system has no RENAME_NOREPLACE, a kill between the steps of a rename leaves
// the file under a visible temporary name that holds its old name (and, after the link, under
// its new name too). Browsing the folder then offers its name back.
TEST_F(ReliabilityTest, AKillBetweenTheStepsOfALinkedRenameLeavesANameTheNextBrowseGivesBack) {
  for (const bool after_link : {false, true}) {
    TempFolder folder;
    for (int i = 1; i <= 5; ++i) folder.AddFile(Numbered(i));
    const FolderRecord record(folder.path());
    const pid_t batch = fork();
    ASSERT_GE(batch, 0);
    if (batch == 0) {
      FailingCalls calls;
      calls.renameat2_error = EINVAL;
      // Killed while the third file is renamed: before its link, or before the unlink of its
      // temporary name.
      const auto kill_at_third = [](int, const char* name) {
        if (std::string(name).find("f0003") != std::string::npos) raise(SIGKILL);
      };
      (after_link ? calls.before_unlink : calls.before_link) = kill_at_third;
      PosixFileSystem file_system(calls);
      FakeWindow window;
      window.selected = rmAddSuffix;
      window.fields = {{riFolder, folder.path()}, {riExtension, ".txt"}, {riSuffix, "_x"}};
      RunRenameRequest(window, file_system, texts_, TCodePage::cpUtf8);
      _exit(0);
    }
    int status = 0;
    waitpid(batch, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << after_link;
    const std::string temporary = "f0003.txt.tovrel-" + std::to_string(batch) + "-";
    std::map<std::string, std::string> left = folder.Files();
    const auto found = std::find_if(left.begin(), left.end(), [&](const auto& file) {
      return file.first.rfind(temporary, 0) == 0;
    });
    ASSERT_NE(found, left.end()) << after_link;
    EXPECT_EQ(found->second, "f0003.txt");
    EXPECT_EQ(left.count("f0003_x.txt"), after_link ? 1u : 0u);

    PosixFileSystem file_system;
    FakeWindow window;
    RunLeftoverCheck(folder.path(), window, file_system, texts_);
    ASSERT_EQ(window.details.size(), 1u);
    EXPECT_EQ(window.details[0], found->first + " → f0003.txt");
    EXPECT_EQ(window.messages, std::vector<std::string>{"已经恢复，共 1 个文件改回了原名!"});
    if (after_link) {
      // The file has its old name back and keeps its new one: two names of one file.
      struct stat old_name;
      struct stat new_name;
      ASSERT_EQ(stat((folder.path() + "f0003.txt").c_str(), &old_name), 0);
      ASSERT_EQ(stat((folder.path() + "f0003_x.txt").c_str(), &new_name), 0);
      EXPECT_EQ(old_name.st_ino, new_name.st_ino);
      ASSERT_EQ(unlink((folder.path() + "f0003_x.txt").c_str()), 0);
    }
    EXPECT_TRUE(record.HoldsWithoutCount(SuffixPlan)) << after_link;
  }
}

}  // namespace
}  // namespace tovrel
