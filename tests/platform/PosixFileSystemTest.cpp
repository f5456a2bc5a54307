#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PosixFileSystem.h"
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

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.AddFiles({"a.txt", "taken.txt"});
    folder_.AddFolder("sub.txt");
  }
  std::string At(const std::string& name) const { return folder_.path() + name; }
  // Opens the folder and reads it to its end, as the listing does.
  void List() {
    listed_ = file_system_.OpenFolder(folder_.path());
    ASSERT_NE(listed_, nullptr);
    TFolderEntry entry;
    while (listed_->Next(entry)) {
    }
  }
  bool Rename(const std::string& name, const std::string& new_name) {
    return listed_->RenameNoReplace(name, new_name);
  }

  TempFolder folder_;
  FailingCalls calls_;
  PosixFileSystem file_system_{calls_};
  std::unique_ptr<Folder> listed_;
};

struct RenamePath {
  const char* what;
  int renameat2_error;
  int link_error;
  int unlink_error;
  int open_error;    // creating the placeholder of the last resort
  int rename_error;  // the last resort's rename onto its placeholder
  bool renamed;
  int expected_links;
  int expected_renames;
  // Test listings name the row by its text.
  friend void PrintTo(const RenamePath& row, std::ostream* out) { *out << row.what; }
};

class RenameNoReplaceTest : public PosixFileSystemTest,
                            public ::testing::WithParamInterface<RenamePath> {};

TEST_P(RenameNoReplaceTest, RenamesToAFreeNameAndNeverReplaces) {
  const RenamePath& c = GetParam();
  calls_.renameat2_error = c.renameat2_error;
  calls_.link_error = c.link_error;
  calls_.open_error = c.open_error;
  calls_.rename_error = c.rename_error;
  List();

  EXPECT_FALSE(Rename("a.txt", "taken.txt")) << c.what;
  calls_.unlink_error = c.unlink_error;
  EXPECT_EQ(Rename("a.txt", "b.txt"), c.renamed) << c.what;
  std::map<std::string, std::string> expected = {{"taken.txt", "taken.txt"}};
  expected[c.renamed ? "b.txt" : "a.txt"] = "a.txt";
  EXPECT_EQ(folder_.Files(), expected) << c.what;
  EXPECT_EQ(calls_.links, c.expected_links) << c.what;
  EXPECT_EQ(calls_.renames, c.expected_renames) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenameNoReplaceTest,
    ::testing::Values(RenamePath{"renameat2 with RENAME_NOREPLACE", 0, 0, 0, 0, 0, true, 0, 0},
                      // A probe link, then for each rename: a move to the temporary name, a
                      // link under the new name (or, when that is taken, the old one).
                      RenamePath{"flag unsupported: through a temporary name and a link", EINVAL, 0,
                                 0, 0, 0, true, 4, 2},
                      RenamePath{"unlink fails: the new link is taken back", EINVAL, 0, EACCES, 0,
                                 0, false, 5, 2},
                      RenamePath{"hard links refused: the new name is claimed, then renamed onto",
                                 EINVAL, EPERM, 0, 0, 0, true, 1, 1},
                      RenamePath{"a new name that cannot be created is never renamed to", EINVAL,
                                 EPERM, 0, EPERM, 0, false, 1, 0},
                      RenamePath{"a failed rename onto the placeholder takes the placeholder away",
                                 EINVAL, EPERM, 0, 0, EIO, false, 1, 1}),
    testing::CaseName());

// Where neither the flag nor hard links work, another program may create the new name in
// the moment between the batch's test that it is free and the rename. A program that
// creates its files with O_EXCL must then be refused, never lose its file.
TEST_F(PosixFileSystemTest, TheLastResortNeverReplacesAFileCreatedWithOExclJustBeforeTheRename) {
  folder_.AddFiles({"b.txt", "c.txt"});
  calls_.renameat2_error = EINVAL;
  calls_.link_error = EPERM;
  int attempts = 0;
  std::vector<std::string> made;
  calls_.before_rename = [&](int dir_fd, const char* new_name) {
    ++attempts;
    const int fd = openat(dir_fd, new_name, O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd < 0) return;
    EXPECT_EQ(write(fd, "racer", 5), 5);
    close(fd);
    made.push_back(new_name);
  };
  FakeWindow window;
  window.selected = rmAddSuffix;
  window.fields = {{riFolder, folder_.path()}, {riExtension, ".txt"}, {riSuffix, "_x"}};
  RunRenameRequest(window, file_system_, TTexts(), TCodePage::cpUtf8);

  EXPECT_EQ(attempts, 4);
  const std::map<std::string, std::string> after = folder_.Files();
  for (const std::string& name : made) {
    EXPECT_EQ(after.count(name) == 1 ? after.at(name) : "(gone)", "racer")
        << "the batch replaced " << name;
  }
  // Every batch file is still there, under its old name or its new one.
  for (const std::string name : {"a", "b", "c", "taken"}) {
    const bool kept = after.count(name + ".txt") == 1;
    const std::string holder = kept ? name + ".txt" : name + "_x.txt";
    EXPECT_EQ(after.count(holder) == 1 ? after.at(holder) : "(gone)", name + ".txt");
  }
}

// While it lives, another folder has the path of `folder`, with one file `newcomer` in it;
// the folder gets its path back when it goes.
class PathTaken {
 public:
  PathTaken(const TempFolder& folder, const std::string& newcomer)
      : path_(folder.path().substr(0, folder.path().size() - 1)),
        moved_(elsewhere_.path() + "moved") {
    std::filesystem::rename(path_, moved_);
    std::filesystem::create_directory(path_);
    TempFolder::WriteFile(path_ + "/" + newcomer, "a newcomer");
  }
  ~PathTaken() {
    std::filesystem::remove_all(path_);
    std::filesystem::rename(moved_, path_);
  }
  PathTaken(const PathTaken&) = delete;
  PathTaken& operator=(const PathTaken&) = delete;
  // Where the folder is meanwhile.
  const std::string& moved() const { return moved_; }

 private:
  TempFolder elsewhere_;
  std::string path_;
  std::string moved_;
};

TEST_F(PosixFileSystemTest, RenamesHappenInTheListedFolderEvenWhenAnotherTakesItsPath) {
  List();
  // Another folder takes the listed folder's path, with a file of the same name.
  const PathTaken taken(folder_, "a.txt");
  EXPECT_TRUE(Rename("a.txt", "b.txt"));
  EXPECT_EQ(folder_.Files(), (std::map<std::string, std::string>{{"a.txt", "a newcomer"}}));
  EXPECT_TRUE(std::filesystem::exists(taken.moved() + "/b.txt"));
}

// The question's details read the listed folder once more: every entry it holds now, of
// every kind, the hidden ones included, through the folder itself and not its path.
TEST_F(PosixFileSystemTest, ReadingTheNamesAgainGivesEveryEntryOfTheListedFolderAsItIsNow) {
  ASSERT_EQ(symlink("nowhere", At("dangling").c_str()), 0);
  folder_.AddFile(".hidden");
  List();
  ASSERT_TRUE(Rename("a.txt", "b.txt"));
  {
    const PathTaken taken(folder_, "newcomer.txt");
    std::set<std::string> names;
    EXPECT_TRUE(listed_->ReadNames([&](std::string_view name) { names.emplace(name); }));
    EXPECT_EQ(names, (std::set<std::string>{".", "..", ".hidden", "b.txt", "dangling", "sub.txt",
                                            "taken.txt"}));
  }

  // A reading that fails halfway says so.
  calls_.readdir_after = 2;
  EXPECT_FALSE(listed_->ReadNames([](std::string_view) {}));
}

// A name with a '/' is a path, which could lead out of the folder, or into a folder in it.
TEST_F(PosixFileSystemTest, OnlyBareNamesAreRenamed) {
  TempFolder other;
  other.AddFile("c.txt");
  List();
  const std::string other_name = other.path().substr(0, other.path().size() - 1);
  const std::string outside = "../" + other_name.substr(other_name.rfind('/') + 1) + "/";
  EXPECT_FALSE(Rename(outside + "c.txt", "d.txt"));
  EXPECT_FALSE(Rename("a.txt", outside + "b.txt"));
  EXPECT_FALSE(Rename("a.txt", "sub.txt/b.txt"));
  EXPECT_FALSE(Rename("a.txt", std::string("b\0.txt", 6)));
  EXPECT_FALSE(Rename("a.txt", ""));
  EXPECT_EQ(other.Files(), (std::map<std::string, std::string>{{"c.txt", "c.txt"}}));
  EXPECT_EQ(folder_.Files().count("a.txt"), 1u);
  EXPECT_EQ(calls_.renameat2_calls, 0);
}

TEST_F(PosixFileSystemTest, RefusedRenamesReportFailure) {
  List();
  EXPECT_FALSE(Rename("missing.txt", "new.txt"));
  calls_.renameat2_error = EACCES;
  EXPECT_FALSE(Rename("a.txt", "new.txt"));
  EXPECT_EQ(calls_.links, 0);
  EXPECT_EQ(folder_.Files().count("a.txt"), 1u);
}

TEST_F(PosixFileSystemTest, RenamingAFileToItsOwnNameSucceedsAndChangesNothing) {
  List();
  EXPECT_TRUE(Rename("a.txt", "a.txt"));
  EXPECT_FALSE(Rename("gone.txt", "gone.txt"));
  EXPECT_EQ(folder_.Files().at("a.txt"), "a.txt");
}

// fusefat removes the file when it refuses a rename for the length of the new name; no
// Linux file system stores a name longer than NAME_MAX bytes.
TEST_F(PosixFileSystemTest, NewNamesLongerThanNameMaxAreNeverPassedOn) {
  calls_.renameat2_error = EINVAL;
  calls_.link_error = EPERM;
  List();
  const std::string longest = std::string(251, 'n') + ".txt";
  EXPECT_FALSE(Rename("a.txt", "n" + longest));
  EXPECT_EQ(calls_.renameat2_calls + calls_.links + calls_.creates + calls_.renames, 0);
  EXPECT_TRUE(Rename("a.txt", longest));
  EXPECT_EQ(folder_.Files().count(longest), 1u);
}

// A file system that keeps letter case (ext4, or one without links or the flag) holds two
// files whose names differ only in letter case: neither replaces the other.
TEST_F(PosixFileSystemTest, ACaseOnlyRenameOntoAnotherFileLeavesBothAlone) {
  folder_.AddFile("A.txt");
  for (const int renameat2_error : {0, EINVAL}) {
    calls_.renameat2_error = renameat2_error;
    calls_.link_error = EPERM;
    List();
    EXPECT_FALSE(Rename("A.txt", "a.txt")) << renameat2_error;
    EXPECT_EQ(listed_->FinishRenames(), 0);
    EXPECT_EQ(folder_.Files(),
              (std::map<std::string, std::string>{
                  {"A.txt", "A.txt"}, {"a.txt", "a.txt"}, {"taken.txt", "taken.txt"}}))
        << renameat2_error;
  }
}

// Names that differ only in letter case count as one name: a name that two entries share so
// stays taken until the last of them has gone, and an entry may change the letter case of
// its own name only where no other entry has it.
TEST_F(PosixFileSystemTest, ANameSeveralEntriesShareLetterCaseAsideStaysTakenUntilTheLastGoes) {
  folder_.AddFile("A.txt");
  List();
  EXPECT_TRUE(listed_->HasCaseTwin("taken.txt", "A.TXT"));
  EXPECT_TRUE(listed_->HasCaseTwin("A.txt", "a.TXT"));
  ASSERT_TRUE(Rename("A.txt", "b.txt"));
  EXPECT_TRUE(listed_->HasCaseTwin("taken.txt", "A.TXT"));
  EXPECT_FALSE(listed_->HasCaseTwin("a.txt", "A.TXT"));
  EXPECT_TRUE(listed_->HasCaseTwin("taken.txt", "B.TXT"));
  ASSERT_TRUE(Rename("a.txt", "c.txt"));
  EXPECT_FALSE(listed_->HasCaseTwin("taken.txt", "A.TXT"));
  EXPECT_TRUE(listed_->HasCaseTwin("taken.txt", "C.TXT"));
}

struct SwapCase {
  const char* what;
  const char* name;  // listed: a.txt is a file, l.txt a link to one
  enum { kNothing, kFolder, kLink, kFile } swapped_in;
  bool unknown_types;  // the file system's entries carry no type
  bool renamed;
  friend void PrintTo(const SwapCase& row, std::ostream* out) { *out << row.what; }
};

class SwappedEntryTest : public PosixFileSystemTest,
                         public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwappedEntryTest, OnlyWhatIsStillOfTheKindListedIsRenamed) {
  const SwapCase& c = GetParam();
  ASSERT_EQ(symlink("a.txt", At("l.txt").c_str()), 0);
  calls_.unknown_types = c.unknown_types;
  List();
  // Another program puts something else under the listed name.
  const std::string swapped = At(c.name);
  switch (c.swapped_in) {
    case SwapCase::kNothing:
      break;
    case SwapCase::kFolder:
      ASSERT_EQ(unlink(swapped.c_str()), 0);
      ASSERT_EQ(mkdir(swapped.c_str(), 0755), 0);
      break;
    case SwapCase::kLink:
      ASSERT_EQ(unlink(swapped.c_str()), 0);
      ASSERT_EQ(symlink("taken.txt", swapped.c_str()), 0);
      break;
    case SwapCase::kFile:
      ASSERT_EQ(unlink(swapped.c_str()), 0);
      TempFolder::WriteFile(swapped, "a newcomer");
      break;
  }
  struct stat before;
  ASSERT_EQ(lstat(swapped.c_str(), &before), 0);

  EXPECT_EQ(Rename(c.name, "new.txt"), c.renamed) << c.what;
  struct stat after;
  const std::string& holder = c.renamed ? At("new.txt") : swapped;
  ASSERT_EQ(lstat(holder.c_str(), &after), 0) << c.what;
  EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
  EXPECT_NE(lstat((c.renamed ? swapped : At("new.txt")).c_str(), &after), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwappedEntryTest,
    ::testing::Values(
        SwapCase{"a listed file is renamed", "a.txt", SwapCase::kNothing, false, true},
        SwapCase{"a folder put under a listed file's name", "a.txt", SwapCase::kFolder, false,
                 false},
        SwapCase{"a link put under a listed file's name", "a.txt", SwapCase::kLink, false, false},
        SwapCase{"a listed link is renamed as the link", "l.txt", SwapCase::kNothing, false, true},
        SwapCase{"a file put under a listed link's name", "l.txt", SwapCase::kFile, false, false},
        SwapCase{"no entry types: a listed link is renamed", "l.txt", SwapCase::kNothing, true,
                 true},
        SwapCase{"no entry types: a file put under a listed link's name", "l.txt", SwapCase::kFile,
                 true, false}),
    testing::CaseName());

TEST_F(PosixFileSystemTest, DirectoryTestNeedsAnExistingDirectory) {
  EXPECT_TRUE(file_system_.IsDirectory(folder_.path()));
  EXPECT_TRUE(file_system_.IsDirectory(At("sub.txt")));
  EXPECT_FALSE(file_system_.IsDirectory(At("a.txt")));
  EXPECT_FALSE(file_system_.IsDirectory(At("missing")));
  EXPECT_FALSE(file_system_.IsDirectory(""));
}

std::map<std::string, bool> Entries(Folder& enumeration) {
  std::map<std::string, bool> entries;
  TFolderEntry entry;
  while (enumeration.Next(entry)) entries[std::string(entry.name)] = entry.is_directory;
  return entries;
}

TEST_F(PosixFileSystemTest, EnumerationTellsFoldersFromFilesEvenWithoutEntryTypes) {
  ASSERT_EQ(symlink("sub.txt", At("folder-link").c_str()), 0);
  for (const bool unknown : {false, true}) {
    calls_.unknown_types = unknown;
    const auto enumeration = file_system_.OpenFolder(folder_.path());
    ASSERT_NE(enumeration, nullptr);
    const std::map<std::string, bool> expected = {{".", true},       {"..", true},
                                                  {"a.txt", false},  {"folder-link", true},
                                                  {"sub.txt", true}, {"taken.txt", false}};
    EXPECT_EQ(Entries(*enumeration), expected) << (unknown ? "DT_UNKNOWN" : "d_type");
  }
}

TEST_F(PosixFileSystemTest, EnumerationEndsWhereReadingFails) {
  calls_.readdir_after = 2;
  const auto enumeration = file_system_.OpenFolder(folder_.path());
  ASSERT_NE(enumeration, nullptr);
  EXPECT_EQ(Entries(*enumeration).size(), 2u);
  EXPECT_EQ(file_system_.OpenFolder(At("missing/")), nullptr);
}

}  // namespace
}  // namespace tovrel
