// What a batch and its undo do when other programs act in the same folder at the moments
// that matter: between the steps of a rename, or while the summary is open. Each program
// is played by a hook of the system-call gate at exactly that moment, on a real folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "rename/RenameRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/FailingCalls.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TempFolder.h"

namespace tovrel {
namespace {

using testing::FailingCalls;
using testing::FakeWindow;
using testing::TempFolder;
using TFiles = std::map<std::string, std::string>;

// Saves `content` under `name` in the folder of `dir_fd` as an editor does: a new file under
// another name, then renamed onto the old one.
void SaveAsAnEditorDoes(int dir_fd, const std::string& name, const std::string& content) {
  const std::string temporary = name + ".saving";
  const int fd = openat(dir_fd, temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
  close(fd);
  ASSERT_EQ(renameat(dir_fd, temporary.c_str(), dir_fd, name.c_str()), 0);
}

class InterferenceTest : public ::testing::Test {
 protected:
  void Run(TRenameMode mode, const std::string& typed, const std::string& replacement = "") {
    window_.Fill(mode, folder_.path(), ".txt", typed, replacement);
    PosixFileSystem file_system(calls_);
    RunRenameRequest(window_, file_system, TTexts(), TCodePage::cpUtf8);
  }

  TempFolder folder_;
  FailingCalls calls_;
  FakeWindow window_;
};

// Where the file system has no RENAME_NOREPLACE (ntfs-3g, sshfs, NFS), the file is linked
// under its new name. An editor that saves the file just then must keep what it saved.
TEST_F(InterferenceTest, AFileSavedUnderTheOldNameDuringALinkedRenameIsKept) {
  folder_.AddFiles({"a.txt", "b.txt"});
  calls_.renameat2_error = EINVAL;
  bool saved = false;
  calls_.before_link = [&](int dir_fd, const char* new_name) {
    if (saved || std::string(new_name) != "a_x.txt") return;
    saved = true;
    SaveAsAnEditorDoes(dir_fd, "a.txt", "saved meanwhile");
  };
  Run(rmAddSuffix, "_x");
  ASSERT_TRUE(saved);
  EXPECT_EQ(folder_.Files(),
            (TFiles{{"a.txt", "saved meanwhile"}, {"a_x.txt", "a.txt"}, {"b_x.txt", "b.txt"}}));
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 2 个文件被改名!"});
}

// On ext4 and tmpfs two names that differ only in letter case are two files: a case-only
// rename onto the other is refused like any rename onto a taken name. Where the file system
// knows RENAME_NOREPLACE the file never goes through a temporary name, where another
// program could strand it; on the link path, where every rename does, it is back at once.
TEST_F(InterferenceTest, ACaseTwinWhereLetterCaseCountsIsATakenNameAndNoTemporaryNameIsUsed) {
  for (const int renameat2_error : {0, EINVAL}) {
    TempFolder folder;
    folder.AddFiles({"ABC.txt", "abc.txt"});
    FailingCalls calls;
    calls.renameat2_error = renameat2_error;
    PosixFileSystem file_system(calls);
    FakeWindow window;
    window.selected = rmReplaceText;
    window.fields = {{riFolder, folder.path()},
                     {riExtension, ".txt"},
                     {riFindText, "abc"},
                     {riReplaceText, "abc"}};
    RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);
    EXPECT_EQ(folder.Files(), (TFiles{{"ABC.txt", "ABC.txt"}, {"abc.txt", "abc.txt"}}));
    EXPECT_EQ(window.messages, std::vector<std::string>{"已经完成，共 0 个文件被改名!"});
    EXPECT_EQ(window.report_details,
              std::vector<std::string>{"ABC.txt（新文件名已被占用，未改名）"});
    if (renameat2_error != 0) continue;
    for (const std::string& target : calls.rename_targets) {
      EXPECT_EQ(target.find(".tovrel-"), std::string::npos) << target;
    }
  }
}

// A rename through a temporary name fails at its second step, and another program has
// taken the old name meanwhile: the file gets a visible name of its own, which the
// summary's details name, and nobody's file is replaced.
TEST_F(InterferenceTest, AFileThatCannotGetItsOldNameBackGetsARecoveryNameTheSummaryNames) {
  folder_.AddFiles({"a.txt", "a_x.txt"});
  calls_.renameat2_error = EINVAL;
  calls_.before_link = [&](int dir_fd, const char* new_name) {
    if (std::string(new_name) != "a_x.txt") return;
    SaveAsAnEditorDoes(dir_fd, "a.txt", "another program's");
  };
  Run(rmAddSuffix, "_x");
  EXPECT_EQ(
      folder_.Files(),
      (TFiles{{"a.txt", "another program's"}, {"a (1).txt", "a.txt"}, {"a_x.txt", "a_x.txt"}}));
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 0 个文件被改名!"});
  EXPECT_EQ(window_.report_details,
            std::vector<std::string>{"a.txt（未能改名，也未能改回原名，文件现名为 a (1).txt）"});
}

// fusefat can report a failed rename that has moved the file all the same: the placeholder
// claimed for the new name is then the file itself, and must not be removed.
TEST_F(InterferenceTest, ARenameThatFailsButMovesTheFileKeepsTheFile) {
  folder_.AddFiles({"a.txt"});
  calls_.renameat2_error = EINVAL;
  calls_.link_error = EPERM;
  calls_.rename_error = EIO;
  calls_.rename_moves_anyway = true;
  Run(rmAddSuffix, "_x");
  EXPECT_EQ(folder_.Files(), (TFiles{{"a_x.txt", "a.txt"}}));
}

// A folder whose entries cannot be looked up (no search permission, for a user): every file
// keeps its name, and the summary says why.
TEST_F(InterferenceTest, AFolderWhoseEntriesCannotBeLookedUpRenamesNothingAndSaysWhy) {
  folder_.AddFiles({"a.txt", "b.txt"});
  calls_.fstatat_error = EACCES;
  Run(rmAddSuffix, "_x");
  EXPECT_EQ(folder_.Files(), (TFiles{{"a.txt", "a.txt"}, {"b.txt", "b.txt"}}));
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 0 个文件被改名!"});
  EXPECT_EQ(window_.report_details,
            std::vector<std::string>{"a.txt（没有权限，未改名）\r\nb.txt（没有权限，未改名）"});
}

struct UndoCase {
  const char* what;
  // What another program does to c_x.txt while the summary is open.
  enum { kNothing, kReplacesIt, kRewritesIt, kMovesItAway } act;
  TFiles expected;
  std::string message;
  std::string details;
  friend void PrintTo(const UndoCase& row, std::ostream* out) { *out << row.what; }
};

class UndoAfterOthersTest : public InterferenceTest,
                            public ::testing::WithParamInterface<UndoCase> {};

// The undo gives the old name back only to the very files that the batch renamed: a file
// that another program put under a new name meanwhile is not the batch's.
TEST_P(UndoAfterOthersTest, RenamesBackOnlyTheFilesTheBatchRenamed) {
  const UndoCase& c = GetParam();
  folder_.AddFiles({"b.txt", "c.txt"});
  window_.answer_undo = true;
  window_.on_offer_undo = [&] {
    const std::string at = folder_.path();
    switch (c.act) {
      case UndoCase::kNothing:
        break;
      case UndoCase::kReplacesIt:
        ASSERT_EQ(rename((at + "c_x.txt").c_str(), (at + "moved.dat").c_str()), 0);
        TempFolder::WriteFile(at + "c_x.txt", "a new file");
        break;
      case UndoCase::kRewritesIt:
        TempFolder::WriteFile(at + "c_x.txt", "rewritten, and longer");
        break;
      case UndoCase::kMovesItAway:
        ASSERT_EQ(rename((at + "c_x.txt").c_str(), (at + "moved.dat").c_str()), 0);
        break;
    }
  };
  Run(rmAddSuffix, "_x");
  EXPECT_EQ(folder_.Files(), c.expected) << c.what;
  EXPECT_EQ(window_.messages.back(), c.message) << c.what;
  EXPECT_EQ(window_.report_details.back(), c.details) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UndoAfterOthersTest,
    ::testing::Values(
        UndoCase{"nobody acts", UndoCase::kNothing, TFiles{{"b.txt", "b.txt"}, {"c.txt", "c.txt"}},
                 "已经撤销，共 2 个文件恢复了原名!", ""},
        UndoCase{
            "another program moves the file away and writes a new one under its name",
            UndoCase::kReplacesIt,
            TFiles{{"b.txt", "b.txt"}, {"c_x.txt", "a new file"}, {"moved.dat", "c.txt"}},
            "已经撤销，1 个文件恢复了原名，1 个文件没能恢复（已被移动、删除，或原名已被占用）!",
            "c_x.txt（已不是本次改名的文件，未改名）"},
        UndoCase{
            "another program rewrites the file", UndoCase::kRewritesIt,
            TFiles{{"b.txt", "b.txt"}, {"c_x.txt", "rewritten, and longer"}},
            "已经撤销，1 个文件恢复了原名，1 个文件没能恢复（已被移动、删除，或原名已被占用）!",
            "c_x.txt（已不是本次改名的文件，未改名）"},
        UndoCase{
            "another program moves the file away", UndoCase::kMovesItAway,
            TFiles{{"b.txt", "b.txt"}, {"moved.dat", "c.txt"}},
            "已经撤销，1 个文件恢复了原名，1 个文件没能恢复（已被移动、删除，或原名已被占用）!",
            "c_x.txt（文件已不在原处，未改名）"}),
    testing::CaseName());

}  // namespace
}  // namespace tovrel
