// The files that a killed batch left under temporary names, offered back when their folder
// is browsed: against a file system in memory.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "rename/Leftovers.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/FakeWindow.h"
#include "util/TemporaryName.h"

namespace tovrel {
namespace {

using testing::FakeFileSystem;
using testing::FakeWindow;
using TFiles = std::map<std::string, std::string>;

// Two tables check how interrupted renames are undone. The first fills a folder in memory, runs
// RunLeftoverCheck with a window that answers yes or no, then compares the questions, the folder
// and the messages with the row. The second puts names through TemporaryName, ParseTemporaryName
// and RecoveryName, whose format the first table writes out by hand: a.jpg.tovrel-12-0 is old name
// a.jpg, process 12, number 0. Each leftover row builds its own file system and window, so rows
// share no state.
const std::string& kFolder = testing::kFakeFolder;

struct LeftoverCase {
  const char* what;
  std::vector<std::string> files;  // each holds its own name as content
  bool answer_yes;
  std::vector<std::string> questions;  // what is asked, and its details
  // Name to content. As content is the name a file started with, this shows which file ended up
  // under which name, and a replaced file would show as lost content.
  TFiles expected;                     // the folder afterwards
  std::vector<std::string> messages;   // and what is said, with its details
  friend void PrintTo(const LeftoverCase& row, std::ostream* out) { *out << row.what; }
};

class LeftoverTest : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(LeftoverTest, OffersTheNamesBackAndNeverReplacesAFile) {
  const LeftoverCase& c = GetParam();
  FakeFileSystem file_system;
  file_system.AddFiles(kFolder, c.files);
  // A folder whose name has the temporary form. No row counts it in its question, so a check that
  // took folders for leftovers would fail here.
  file_system.AddFolder(kFolder, "album.jpg.tovrel-12-0");
  // A batch that still runs: its temporary names are not left over.
  file_system.running_processes = {77};
  FakeWindow window;
  window.answer_yes = c.answer_yes;
  RunLeftoverCheck(kFolder, window, file_system, TTexts());
  std::vector<std::string> asked;
  // Question and details are flattened in pairs, so one comparison catches a missing, extra or
  // reordered question as well as wrong text.
  for (std::size_t i = 0; i < window.questions.size(); ++i) {
    asked.push_back(window.questions[i]);
    asked.push_back(window.details[i]);
  }
  EXPECT_EQ(asked, c.questions) << c.what;
  EXPECT_EQ(file_system.Files(kFolder), c.expected) << c.what;
  std::vector<std::string> said;
  for (std::size_t i = 0; i < window.messages.size(); ++i) {
    said.push_back(window.messages[i]);
    said.push_back(window.report_details[i]);
  }
  EXPECT_EQ(said, c.messages) << c.what;
}

const std::string kQuestion =
    "目录 " + testing::kFakeFolder +
    " 中有 %d 个文件还在改名时的临时名下（上次改名被中断）。要把它们改回原名吗?";

// The count goes in as text in place of %d, so Question(2) asks about 2 files.
std::string Question(int count) {
  return FormatText(kQuestion, {std::to_string(count)});
}

// In the last row a.jpg and a (1).jpg are both taken, so the leftover becomes a (2).jpg. It loses
// its temporary name but still counts as not restored: 0 back, 1 failed.
INSTANTIATE_TEST_SUITE_P(
    Table, LeftoverTest,
    ::testing::Values(
        LeftoverCase{"no leftovers: nothing is asked",
                     {"a.jpg", "b.tovrel-x.jpg", "c.jpg.tovrel-77-0"},
                     true,
                     {},
                     TFiles{{"a.jpg", "a.jpg"},
                            {"b.tovrel-x.jpg", "b.tovrel-x.jpg"},
                            {"c.jpg.tovrel-77-0", "c.jpg.tovrel-77-0"}},
                     {}},
        LeftoverCase{"two leftovers get their names back",
                     {"a.jpg.tovrel-12-0", "b.jpg", "c d.jpg.tovrel-12-3"},
                     true,
                     {Question(2), "a.jpg.tovrel-12-0 → a.jpg\r\nc d.jpg.tovrel-12-3 → c d.jpg"},
                     TFiles{{"a.jpg", "a.jpg.tovrel-12-0"},
                            {"b.jpg", "b.jpg"},
                            {"c d.jpg", "c d.jpg.tovrel-12-3"}},
                     {"已经恢复，共 2 个文件改回了原名!", ""}},
        LeftoverCase{"No keeps them as they are",
                     {"a.jpg.tovrel-12-0"},
                     false,
                     {Question(1), "a.jpg.tovrel-12-0 → a.jpg"},
                     TFiles{{"a.jpg.tovrel-12-0", "a.jpg.tovrel-12-0"}},
                     {}},
        LeftoverCase{
            "an old name another file has taken: a name of its own",
            {"a.jpg.tovrel-12-0", "a.jpg", "a (1).jpg"},
            true,
            {Question(1), "a.jpg.tovrel-12-0 → a.jpg"},
            TFiles{
                {"a.jpg", "a.jpg"}, {"a (1).jpg", "a (1).jpg"}, {"a (2).jpg", "a.jpg.tovrel-12-0"}},
            {"0 个文件改回了原名，1 个文件没能改回。",
             "a.jpg.tovrel-12-0（未能改名，也未能改回原名，文件现名为 a (2).jpg）"}}),
    testing::CaseName());

struct NameCase {
  const char* what;
  std::string old_name;
  long pid;
  unsigned number;
  std::string temporary;  // what TemporaryName gives
  // Differs from old_name where the name had to be cut, since the lost bytes can't be recovered
  // from the temporary name.
  std::string back;       // the name ParseTemporaryName gives back
  std::string recovery;   // RecoveryName(old_name, 2)
  friend void PrintTo(const NameCase& row, std::ostream* out) { *out << row.what; }
};

class TemporaryNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TemporaryNameTest, KeepsTheOldNameVisibleWithin255Bytes) {
  const NameCase& c = GetParam();
  const std::string temporary = TemporaryName(c.old_name, c.pid, c.number);
  EXPECT_EQ(temporary, c.temporary) << c.what;
  EXPECT_LE(temporary.size(), kLongestName);
  EXPECT_NE(temporary.front(), '.') << "a temporary name is not hidden";
  const std::optional<TTemporaryName> parsed = ParseTemporaryName(temporary);
  // Must stop the test on failure, because the lines below dereference parsed.
  ASSERT_TRUE(parsed.has_value()) << c.what;
  EXPECT_EQ(parsed->old_name, c.back) << c.what;
  EXPECT_EQ(parsed->pid, c.pid) << c.what;
  EXPECT_EQ(RecoveryName(c.old_name, 2), c.recovery) << c.what;
  EXPECT_LE(RecoveryName(c.old_name, 2).size(), kLongestName);
}

const std::string kLong(250, 'n');
// With 12 bytes for .tovrel-99-1, 243 of 255 remain: the 242 n's and one byte of the first
// three-byte character. The cut therefore falls back to 242. The recovery name adds only 4 bytes
// to 251, so it fits whole at exactly 255.
const std::string kLongUtf8 = std::string(242, 'n') + "图图图";  // 251 bytes

INSTANTIATE_TEST_SUITE_P(
    Table, TemporaryNameTest,
    ::testing::Values(
        NameCase{"a photo", "DSC_0001.JPG", 4242, 0, "DSC_0001.JPG.tovrel-4242-0", "DSC_0001.JPG",
                 "DSC_0001 (2).JPG"},
        NameCase{"a hidden name's dot moves to the end, and it is all stem", ".profile", 1, 12,
                 "profile.tovrel-1-12h", ".profile", ".profile (2)"},
        NameCase{"no extension", "README", 7, 3, "README.tovrel-7-3", "README", "README (2)"},
        NameCase{"a long name loses its last bytes", kLong + ".txt", 99, 1,
                 kLong.substr(0, 255 - 12) + ".tovrel-99-1", kLong.substr(0, 255 - 12),
                 kLong.substr(0, 255 - 8) + " (2).txt"},
        NameCase{"a long name is never cut inside a character", kLongUtf8, 99, 1,
                 kLongUtf8.substr(0, 242) + ".tovrel-99-1", kLongUtf8.substr(0, 242),
                 kLongUtf8 + " (2)"}),
    testing::CaseName());

// Each name breaks the form in one place: a missing or non-numeric process or number, nothing
// before the marker, text after the number, or an h with no digits before it.
TEST(TemporaryNameTest, OtherNamesAreNoTemporaryNames) {
  for (const std::string name :
       {"a.jpg", "a.tovrel-", "a.tovrel-12", "a.tovrel-12-", ".tovrel-1-2", "a.tovrel-x-1",
        "a.tovrel-1-2.jpg", "a.tovrel--1", "a.tovrel-1-h"}) {
    EXPECT_FALSE(ParseTemporaryName(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace tovrel
