// Case-only renames on a file system that ignores letter case, as vfat and exFAT do, on a
// gate that makes a real folder behave like one (tests/support/CaseInsensitiveCalls.h).

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>

#include "platform/PosixFileSystem.h"
#include "rename/RenameRequest.h"
#include "tests/support/CaseInsensitiveCalls.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/FolderRecord.h"
#include "tests/support/TempFolder.h"

namespace tovrel {
namespace {

using testing::CaseInsensitiveCalls;
using testing::FakeWindow;
using testing::FolderRecord;
using testing::SummaryCount;
using testing::TempFolder;

struct CaseRow {
  const char* what;
  CaseInsensitiveCalls::TOptions file_system;
  std::vector<std::string> names;
  std::string find_text;
  std::string replacement;
  std::vector<std::string> expected;
  int renamed;
  friend void PrintTo(const CaseRow& row, std::ostream* out) { *out << row.what; }
};

class CaseInsensitiveTest : public ::testing::TestWithParam<CaseRow> {};

TEST_P(CaseInsensitiveTest, CaseOnlyRenamesCountOnlyWhenTheNewLetterCaseIsThere) {
  const CaseRow& c = GetParam();
  TempFolder folder;
  folder.AddFiles(c.names);
  const FolderRecord record(folder.path());
  CaseInsensitiveCalls calls(folder.path(), c.file_system);
  PosixFileSystem file_system(calls);
  FakeWindow window;
  window.selected = rmReplaceText;
  window.fields = {{riFolder, folder.path()},
                   {riExtension, ".txt"},
                   {riFindText, c.find_text},
                   {riReplaceText, c.replacement}};
  RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);

  std::vector<std::string> names;
  for (const auto& [name, content] : folder.Files()) names.push_back(name);
  EXPECT_EQ(names, c.expected) << c.what;
  EXPECT_EQ(SummaryCount(window.messages), c.renamed) << c.what;
  // Two readings of the folder at the most, whatever the batch's size: the listing, and one
  // that confirms every case-only rename of the batch together.
  EXPECT_LE(calls.readdir_calls, static_cast<long>(2 * (c.names.size() + 3))) << c.what;
  if (c.file_system.upper_case_only) return;  // the names are the file system's, not the batch's
  EXPECT_TRUE(record.Holds(
      [&](const std::string& name) -> std::optional<std::string> {
        std::string lowered = name;
        for (char& ch : lowered)
          ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const std::size_t at = lowered.find(c.find_text);
        if (at == std::string::npos) return std::nullopt;
        return name.substr(0, at) + c.replacement + name.substr(at + c.find_text.size());
      },
      c.renamed))
      << c.what;
}

// `count` names "Photo01.txt"... as the camera gave them, or "photo01.txt"... as the batch
// leaves them.
std::vector<std::string> Photos(int count, const char* start) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    names.push_back(start + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".txt");
  }
  return names;
}

const CaseInsensitiveCalls::TOptions kOneInode{};
const CaseInsensitiveCalls::TOptions kInodePerSpelling{.inode_per_spelling = true};
const CaseInsensitiveCalls::TOptions kCapitalsOnly{.upper_case_only = true};

INSTANTIATE_TEST_SUITE_P(
    Table, CaseInsensitiveTest,
    ::testing::Values(CaseRow{"letter case changes through a temporary name",
                              kOneInode,
                              {"Photo1.txt", "PHOTO2.txt", "other.txt"},
                              "photo",
                              "photo",
                              {"other.txt", "photo1.txt", "photo2.txt"},
                              2},
                      CaseRow{"each spelling reports an inode of its own, as through fusefat",
                              kInodePerSpelling,
                              {"Photo1.txt", "PHOTO2.txt", "other.txt"},
                              "photo",
                              "photo",
                              {"other.txt", "photo1.txt", "photo2.txt"},
                              2},
                      CaseRow{"the letters at both ends of the alphabet, a and z",
                              kInodePerSpelling,
                              {"ZA.txt", "az.txt"},
                              "z",
                              "z",
                              {"az.txt", "zA.txt"},
                              1},
                      CaseRow{"twenty case-only renames", kInodePerSpelling, Photos(20, "Photo"),
                              "photo", "photo", Photos(20, "photo"), 20},
                      CaseRow{"a file that has its new name already is neither renamed nor counted",
                              kInodePerSpelling,
                              {"photo1.txt", "Photo2.txt"},
                              "photo",
                              "photo",
                              {"photo1.txt", "photo2.txt"},
                              1},
                      CaseRow{"a name the file system does not keep is not counted",
                              kCapitalsOnly,
                              {"Photo1.txt"},
                              "photo",
                              "photo",
                              {"PHOTO1.TXT"},
                              0},
                      CaseRow{"another file under the new name in other letters is never replaced",
                              kInodePerSpelling,
                              {"xa.txt", "YA.txt"},
                              "xa",
                              "ya",
                              {"YA.txt", "xa.txt"},
                              0}),
    testing::CaseName());

}  // namespace
}  // namespace tovrel

namespace tovrel {
namespace {

// A gate whose file system refuses the second step of a case-only rename once, as a
// driver does on an I/O error, after the file has moved to its temporary name.
class SecondStepFailsCalls : public testing::CaseInsensitiveCalls {
 public:
  using CaseInsensitiveCalls::CaseInsensitiveCalls;

  int RenameAt(int old_dir_fd, const char* old_path, int new_dir_fd,
               const char* new_path) override {
    if (!failed_ && std::string(old_path).find(".tovrel-") != std::string::npos) {
      failed_ = true;
      errno = EIO;
      return -1;
    }
    return CaseInsensitiveCalls::RenameAt(old_dir_fd, old_path, new_dir_fd, new_path);
  }

 private:
  bool failed_ = false;
};

TEST(CaseOnlyRenameTest, AFailedSecondStepPutsTheFileBackUnderItsOldName) {
  TempFolder folder;
  folder.AddFiles({"Photo1.txt", "Photo2.txt"});
  const FolderRecord record(folder.path());
  SecondStepFailsCalls calls(folder.path(), {});
  PosixFileSystem file_system(calls);
  FakeWindow window;
  window.selected = rmReplaceText;
  window.fields = {{riFolder, folder.path()},
                   {riExtension, ".txt"},
                   {riFindText, "photo"},
                   {riReplaceText, "photo"}};
  RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);
  // The first file is back under its own name, nothing is left under a temporary one, and
  // the second file's rename went through.
  EXPECT_EQ(folder.Files(), (std::map<std::string, std::string>{{"Photo1.txt", "Photo1.txt"},
                                                                {"photo2.txt", "Photo2.txt"}}));
  EXPECT_EQ(SummaryCount(window.messages), 1);
  EXPECT_TRUE(record.Holds(
      [](const std::string& name) -> std::optional<std::string> {
        return name == "Photo2.txt" ? std::optional<std::string>("photo2.txt") : std::nullopt;
      },
      1));
}

}  // namespace
}  // namespace tovrel
