#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "platform/PosixFileSystem.h"
#include "tests/support/CaseName.h"
#include "tests/support/FailingCalls.h"
#include "tests/support/TempFolder.h"

namespace tovrel {
namespace {

using testing::FailingCalls;
using testing::TempFolder;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.AddFiles({"a.txt", "taken.txt"});
    folder_.AddFolder("sub.txt");
  }
  std::string At(const std::string& name) const { return folder_.path() + name; }

  TempFolder folder_;
  FailingCalls calls_;
  PosixFileSystem file_system_{calls_};
};

struct RenamePath {
  const char* what;
  int renameat2_error;
  int link_error;
  int unlink_error;
  int expected_links;
  int expected_renames;
  bool listed = false;  // the folder was listed first, so its descriptor is used
  // Test listings name the row by its text.
  friend void PrintTo(const RenamePath& row, std::ostream* out) { *out << row.what; }
};

class RenameNoReplaceTest : public PosixFileSystemTest,
                            public ::testing::WithParamInterface<RenamePath> {};

TEST_P(RenameNoReplaceTest, RenamesToAFreeNameAndNeverReplaces) {
  const RenamePath& c = GetParam();
  calls_.renameat2_error = c.renameat2_error;
  calls_.link_error = c.link_error;
  if (c.listed) {
    ASSERT_NE(file_system_.OpenFolder(folder_.path()), nullptr);
  }

  EXPECT_FALSE(file_system_.RenameNoReplace(At("a.txt"), At("taken.txt"))) << c.what;
  calls_.unlink_error = c.unlink_error;
  const bool renamed = file_system_.RenameNoReplace(At("a.txt"), At("b.txt"));
  std::map<std::string, std::string> expected = {{"taken.txt", "taken.txt"}};
  expected[c.unlink_error == 0 ? "b.txt" : "a.txt"] = "a.txt";
  EXPECT_EQ(renamed, c.unlink_error == 0) << c.what;
  EXPECT_EQ(folder_.Files(), expected) << c.what;
  EXPECT_EQ(calls_.links, c.expected_links) << c.what;
  EXPECT_EQ(calls_.renames, c.expected_renames) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenameNoReplaceTest,
    ::testing::Values(
        RenamePath{"renameat2 with RENAME_NOREPLACE", 0, 0, 0, 0, 0},
        RenamePath{"flag unsupported: link, then unlink", EINVAL, 0, 0, 2, 0},
        RenamePath{"unlink fails: the new link is taken back", EINVAL, 0, EACCES, 2, 0},
        RenamePath{"hard links refused: check, then rename", EINVAL, EPERM, 0, 2, 1},
        RenamePath{"listed folder: renameat2", 0, 0, 0, 0, 0, true},
        RenamePath{"listed folder: link, then unlink", EINVAL, 0, 0, 2, 0, true},
        RenamePath{"listed folder: unlink fails", EINVAL, 0, EACCES, 2, 0, true},
        RenamePath{"listed folder: check, then rename", EINVAL, EPERM, 0, 2, 1, true}),
    testing::CaseName());

TEST_F(PosixFileSystemTest, RenamesHappenInTheListedFolderEvenWhenAnotherTakesItsPath) {
  ASSERT_NE(file_system_.OpenFolder(folder_.path()), nullptr);
  // Another folder takes the listed folder's path, with a file of the same name.
  TempFolder elsewhere;
  const std::string moved = elsewhere.path() + "moved";
  const std::string path = folder_.path().substr(0, folder_.path().size() - 1);
  std::filesystem::rename(path, moved);
  std::filesystem::create_directory(path);
  TempFolder::WriteFile(At("a.txt"), "a newcomer");

  EXPECT_TRUE(file_system_.RenameNoReplace(At("a.txt"), At("b.txt")));
  EXPECT_EQ(folder_.Files(), (std::map<std::string, std::string>{{"a.txt", "a newcomer"}}));
  EXPECT_TRUE(std::filesystem::exists(moved + "/b.txt"));
  std::filesystem::remove_all(path);
  std::filesystem::rename(moved, path);
}

TEST_F(PosixFileSystemTest, RefusedRenamesReportFailure) {
  EXPECT_FALSE(file_system_.RenameNoReplace(At("missing.txt"), At("new.txt")));
  calls_.renameat2_error = EACCES;
  EXPECT_FALSE(file_system_.RenameNoReplace(At("a.txt"), At("new.txt")));
  EXPECT_EQ(calls_.links, 0);
  EXPECT_EQ(folder_.Files().count("a.txt"), 1u);
}

TEST_F(PosixFileSystemTest, RenamingAFileToItsOwnNameSucceedsAndChangesNothing) {
  EXPECT_TRUE(file_system_.RenameNoReplace(At("a.txt"), At("a.txt")));
  EXPECT_FALSE(file_system_.RenameNoReplace(At("gone.txt"), At("gone.txt")));
  EXPECT_EQ(folder_.Files().at("a.txt"), "a.txt");
}

TEST_F(PosixFileSystemTest, DirectoryTestNeedsAnExistingDirectory) {
  EXPECT_TRUE(file_system_.IsDirectory(folder_.path()));
  EXPECT_TRUE(file_system_.IsDirectory(At("sub.txt")));
  EXPECT_FALSE(file_system_.IsDirectory(At("a.txt")));
  EXPECT_FALSE(file_system_.IsDirectory(At("missing")));
  EXPECT_FALSE(file_system_.IsDirectory(""));
}

std::map<std::string, bool> Entries(FolderEnumeration& enumeration) {
  std::map<std::string, bool> entries;
  TFolderEntry entry;
  while (enumeration.Next(entry)) entries[std::string(entry.name)] = entry.is_directory;
  return entries;
}

TEST_F(PosixFileSystemTest, EnumerationTellsFoldersFromFilesEvenWithoutEntryTypes) {
  for (const bool unknown : {false, true}) {
    calls_.unknown_types = unknown;
    const auto enumeration = file_system_.OpenFolder(folder_.path());
    ASSERT_NE(enumeration, nullptr);
    const std::map<std::string, bool> expected = {
        {".", true}, {"..", true}, {"a.txt", false}, {"sub.txt", true}, {"taken.txt", false}};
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
