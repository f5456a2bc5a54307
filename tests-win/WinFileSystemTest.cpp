// The Windows file system layer on real folders: what it lists, how it renames, and what it
// does when a call fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform-win/Locale.h"
#include "platform-win/WinFileSystem.h"
#include "tests-win/support/FailingWin32Calls.h"
#include "tests-win/support/GbkNames.h"
#include "tests-win/support/WinTempFolder.h"
#include "tests/support/CaseName.h"

namespace tovrel {
namespace {

using testing::FailingWin32Calls;
using testing::kNiHao;
using testing::kSheng;
using testing::WinTempFolder;

class WinFileSystemTest : public ::testing::Test {
 protected:
  // Every entry of `path` as its folder lists it: name -> whether it is a directory.
  std::map<std::string, bool> List(const std::string& path) {
    std::map<std::string, bool> entries;
    std::unique_ptr<Folder> opened = file_system_.OpenFolder(path);
    if (!opened) return entries;
    TFolderEntry entry;
    while (opened->Next(entry)) entries[std::string(entry.name)] = entry.is_directory;
    return entries;
  }

  // The folder of the batch, opened as the batch layer opens it (the folder the user chose,
  // ending in '\') and read to its end.
  std::unique_ptr<Folder> OpenAndList() {
    std::unique_ptr<Folder> opened = file_system_.OpenFolder(folder_.path());
    TFolderEntry entry;
    while (opened && opened->Next(entry)) {
    }
    return opened;
  }

  WinTempFolder folder_;
  FailingWin32Calls calls_;
  TCodePage cp_ = ActiveCodePage();
  WinFileSystem file_system_{cp_, calls_};
};

TEST_F(WinFileSystemTest, IsDirectoryOnlyForFolders) {
  folder_.AddFile("a.txt", "a");
  struct {
    const char* what;
    std::string path;
    bool expected;
  } const cases[] = {
      {"the folder", folder_.path(), true},
      {"the folder without its last separator", folder_.path().substr(0, folder_.path().size() - 1),
       true},
      {"a file", folder_.path() + "a.txt", false},
      {"a missing name", folder_.path() + "missing", false},
      {"an empty path", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(file_system_.IsDirectory(c.path), c.expected);
  }
}

TEST_F(WinFileSystemTest, ListsEveryEntryWithItsKind) {
  folder_.AddFile("a.txt", "a");
  folder_.AddFile("no extension", "b");
  folder_.AddFolder("album.txt");
  const std::map<std::string, bool> expected = {
      {".", true}, {"..", true}, {"a.txt", false}, {"album.txt", true}, {"no extension", false}};
  // As the user chose it, without its separator, and ending in a '/', which Windows takes too.
  const std::string bare = folder_.path().substr(0, folder_.path().size() - 1);
  const std::vector<std::string> paths = {folder_.path(), bare, bare + "/"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(List(path), expected);
  }
  EXPECT_EQ(calls_.find_closes, static_cast<int>(paths.size())) << "every search is closed once";
}

TEST_F(WinFileSystemTest, ListsGbkNamesAndAFolderThatEndsInTheByteOfABackslash) {
  if (!testing::AnsiIsGbk()) GTEST_SKIP() << testing::NeedsGbkMessage();
  folder_.AddFile(kNiHao + ".txt", "");
  folder_.AddFolder(kSheng);
  folder_.AddFile(kSheng + "\\inside.txt", "");
  // A sibling that a search for "乗*.*" would find, where the folder's own entries are meant.
  folder_.AddFile(kSheng + ".txt", "");
  EXPECT_EQ(List(folder_.path()), (std::map<std::string, bool>{{".", true},
                                                               {"..", true},
                                                               {kSheng, true},
                                                               {kSheng + ".txt", false},
                                                               {kNiHao + ".txt", false}}));
  const std::map<std::string, bool> inside = {{".", true}, {"..", true}, {"inside.txt", false}};
  EXPECT_EQ(List(folder_.path() + kSheng), inside);
  EXPECT_EQ(List(folder_.path() + kSheng + "\\"), inside);
  EXPECT_TRUE(file_system_.IsDirectory(folder_.path() + kSheng));
}

struct RenameCase {
  const char* what;
  std::string name;
  std::string new_name;
  bool made;                                    // what RenameNoReplace answers
  bool moves;                                   // whether it asks MoveFileA at all
  std::map<std::string, std::string> expected;  // the files afterwards: name -> content
  bool needs_gbk = false;
  friend void PrintTo(const RenameCase& row, std::ostream* out) { *out << row.what; }
};

class WinFolderRenameTest : public WinFileSystemTest,
                            public ::testing::WithParamInterface<RenameCase> {};

// The files of every row; each file holds its first name, so that the folder afterwards shows
// which file went where.
// 你好.txt is in the ANSI code page, GBK or UTF-8.
const std::string kNiHaoFile = testing::Ansi("你好") + ".txt";
const std::map<std::string, std::string> kRenameFiles = {
    {"a.txt", "a.txt"}, {"b.txt", "b.txt"}, {kNiHaoFile, kNiHaoFile}};

TEST_P(WinFolderRenameTest, RenamesInTheFolderAndNeverReplaces) {
  const RenameCase& c = GetParam();
  if (c.needs_gbk && !testing::AnsiIsGbk()) GTEST_SKIP() << testing::NeedsGbkMessage();
  for (const auto& [name, content] : kRenameFiles) folder_.AddFile(name, content);
  std::unique_ptr<Folder> opened = OpenAndList();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->RenameNoReplace(c.name, c.new_name), c.made);
  EXPECT_EQ(opened->FinishRenames(), 0) << "a rename reported as made is in the listing";
  EXPECT_EQ(calls_.moves.size(), c.moves ? 1u : 0u);
  for (const auto& [from, to] : calls_.moves) {
    EXPECT_EQ(from, folder_.path() + c.name) << "the folder's own path, never the current one";
    EXPECT_EQ(to, folder_.path() + c.new_name);
  }
  EXPECT_EQ(folder_.Files(), c.expected);
  EXPECT_EQ(testing::ListNames(folder_.parent()), std::vector<std::string>{"batch"})
      << "nothing left the folder";
}

std::map<std::string, std::string> RenamedFiles(const std::string& from, const std::string& to) {
  std::map<std::string, std::string> files = kRenameFiles;
  files[to] = files[from];
  files.erase(from);
  return files;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WinFolderRenameTest,
    ::testing::Values(
        RenameCase{"to a free name", "a.txt", "c.txt", true, true, RenamedFiles("a.txt", "c.txt")},
        RenameCase{"onto an existing file, which keeps its content", "a.txt", "b.txt", false, true,
                   kRenameFiles},
        RenameCase{"onto an existing file in another letter case", "a.txt", "B.TXT", false, true,
                   kRenameFiles},
        RenameCase{"a name that is not there", "gone.txt", "c.txt", false, false, kRenameFiles},
        RenameCase{"to the name it has", "a.txt", "a.txt", true, false, kRenameFiles},
        RenameCase{"a GBK name to a GBK name", kNiHaoFile, kSheng + ".txt", true, true,
                   RenamedFiles(kNiHaoFile, kSheng + ".txt"), true},
        RenameCase{"a Chinese name to one of emoji, Hangul, n with a tilde and sharp s", kNiHaoFile,
                   testing::Ansi("😀한ñß.txt"), testing::AnsiIsUtf8(), testing::AnsiIsUtf8(),
                   testing::AnsiIsUtf8() ? RenamedFiles(kNiHaoFile, testing::Ansi("😀한ñß.txt"))
                                         : kRenameFiles},
        RenameCase{"to a path into the parent folder", "a.txt", "..\\a.txt", false, false,
                   kRenameFiles},
        RenameCase{"to a path of a sub-folder", "a.txt", "sub/a.txt", false, false, kRenameFiles},
        RenameCase{"to a name that Windows shortens by its trailing dot", "a.txt", "c.txt.", false,
                   false, kRenameFiles},
        RenameCase{"to a device name", "a.txt", "NUL.txt", false, false, kRenameFiles}),
    testing::CaseName());

TEST_F(WinFileSystemTest, HoldsOnlyEntriesOfTheFolderInAnyLetterCase) {
  folder_.AddFile("a.txt", "a.txt");
  folder_.AddFolder("sub");
  std::unique_ptr<Folder> opened = OpenAndList();
  ASSERT_TRUE(opened);
  const struct {
    const char* what;
    std::string name;
    bool held;
  } cases[] = {
      {"a file", "a.txt", true},
      {"a file in other letters, as Windows finds it", "A.TXT", true},
      {"a folder", "sub", true},
      {"a missing name", "b.txt", false},
      {"the folder itself, through its parent", "..\\batch", false},
      {"a device, which every folder seems to hold", "NUL", false},
      {"a name that Windows finds without its trailing dot", "a.txt.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(opened->Holds(c.name), c.held);
  }
}

TEST_F(WinFileSystemTest, APathOfMaxPathCharactersIsNeverPassedOn) {
  folder_.AddFile("a.txt", "a.txt");
  std::unique_ptr<Folder> opened = OpenAndList();
  ASSERT_TRUE(opened);
  const std::size_t room = MAX_PATH - 1 - folder_.path().size();
  EXPECT_FALSE(opened->RenameNoReplace("a.txt", std::string(room + 1, 'x')));
  EXPECT_TRUE(calls_.moves.empty());
  const std::string longest(room, 'x');
  EXPECT_TRUE(opened->RenameNoReplace("a.txt", longest));
  EXPECT_EQ(folder_.Files(), (std::map<std::string, std::string>{{longest, "a.txt"}}));
}

// Windows counts a path's characters in UTF-16 units, not its bytes: three folders of 40
// Chinese characters take 240 bytes of GBK and 360 of UTF-8, and their files are still
// renamed. (A Linux disk holds 255 bytes of UTF-8 in a name, hence three folders.) A new
// name must also fit the listing's buffer of MAX_PATH bytes, or the batch could not read it
// back: 87 Chinese characters do under GBK, not under UTF-8.
TEST_F(WinFileSystemTest, APathIsMeasuredInCharactersAndANameInTheListingsBytes) {
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "改";
  const std::string chinese = forty + "\\" + forty + "\\" + forty;
  for (const std::string& each : {forty, forty + "\\" + forty, chinese}) {
    folder_.AddUnicodeFolder(each);
  }
  folder_.AddUnicodeFile(chinese + "\\a.txt", "a");
  const std::string folder = folder_.path() + testing::Ansi(chinese) + "\\";
  ASSERT_GE(folder.size(), static_cast<std::size_t>(MAX_PATH));
  std::unique_ptr<Folder> opened = file_system_.OpenFolder(folder);
  ASSERT_TRUE(opened);
  TFolderEntry entry;
  while (opened->Next(entry)) {
  }
  const std::size_t room = MAX_PATH - 1 - testing::WidePath(folder).size();
  EXPECT_FALSE(opened->RenameNoReplace("a.txt", std::string(room + 1, 'x')));
  EXPECT_TRUE(calls_.moves.empty());
  EXPECT_TRUE(opened->RenameNoReplace("a.txt", testing::Ansi("改名.txt")));
  EXPECT_EQ(folder_.UnicodeFiles(chinese), (std::map<std::string, std::string>{{"改名.txt", "a"}}));
  EXPECT_TRUE(opened->RenameNoReplace(testing::Ansi("改名.txt"), std::string(room, 'x')));
  EXPECT_EQ(folder_.UnicodeFiles(chinese),
            (std::map<std::string, std::string>{{std::string(room, 'x'), "a"}}));

  // 87 Chinese characters are 178 bytes of GBK and 265 of UTF-8. (No such name can be made on
  // a Linux disk, whose names hold 255 bytes of UTF-8: under GBK, MoveFileA is asked, and
  // fails.)
  std::string long_name;
  for (int i = 0; i < 87; ++i) long_name += "名";
  calls_.moves.clear();
  const bool made = opened->RenameNoReplace(std::string(room, 'x'), testing::Ansi(long_name));
  if (testing::AnsiIsUtf8()) {
    EXPECT_FALSE(made);
    EXPECT_TRUE(calls_.moves.empty());
  } else {
    EXPECT_EQ(calls_.moves.size(), 1u);
  }
}

TEST_F(WinFileSystemTest, RenamesInTheOpenedFolderWhateverTheCurrentDirectory) {
  WinTempFolder elsewhere;
  elsewhere.AddFile("a.txt", "elsewhere");
  folder_.AddFile("a.txt", "batch");
  char saved[MAX_PATH + 1];
  const DWORD saved_length = GetCurrentDirectoryA(sizeof saved, saved);
  ASSERT_TRUE(SetCurrentDirectoryA(elsewhere.path().c_str()));
  std::unique_ptr<Folder> opened = OpenAndList();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->RenameNoReplace("a.txt", "b.txt"));
  EXPECT_EQ(opened->FinishRenames(), 0);
  SetCurrentDirectoryA(std::string(saved, saved_length).c_str());
  EXPECT_EQ(folder_.Files(), (std::map<std::string, std::string>{{"b.txt", "batch"}}));
  EXPECT_EQ(elsewhere.Files(), (std::map<std::string, std::string>{{"a.txt", "elsewhere"}}));
}

TEST_F(WinFileSystemTest, ADirectoryPutInPlaceOfAListedFileIsNotRenamed) {
  folder_.AddFile("a.txt", "a.txt");
  std::unique_ptr<Folder> opened = OpenAndList();
  ASSERT_TRUE(opened);
  ASSERT_TRUE(DeleteFileA((folder_.path() + "a.txt").c_str()));
  folder_.AddFolder("a.txt");
  EXPECT_FALSE(opened->RenameNoReplace("a.txt", "b.txt"));
  EXPECT_TRUE(calls_.moves.empty());
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.txt"});
}

// A rename gives the file's stamp; a rename with that stamp (the undo's) moves the file only
// while it is still the one renamed, and never a file saved under its name since.
TEST_F(WinFileSystemTest, AStampedRenameMovesOnlyTheFileThatWasRenamed) {
  for (const bool saved_meanwhile : {false, true}) {
    SCOPED_TRACE(saved_meanwhile ? "saved meanwhile" : "untouched");
    WinTempFolder folder;
    folder.AddFile("a.txt", "a.txt");
    FailingWin32Calls calls;
    WinFileSystem file_system(cp_, calls);
    std::unique_ptr<Folder> opened = file_system.OpenFolder(folder.path());
    ASSERT_TRUE(opened);
    const TRenameOutcome renamed = opened->RenameFile("a.txt", "b.txt", kAnyFile);
    ASSERT_EQ(renamed.result, rrRenamed);
    EXPECT_NE(renamed.stamp, kAnyFile);
    if (saved_meanwhile) {
      // An editor writes the new content to a new file and puts it in the old one's place.
      ASSERT_TRUE(DeleteFileA((folder.path() + "b.txt").c_str()));
      folder.AddFile("b.txt", "saved");
    }
    const TRenameOutcome back = opened->RenameFile("b.txt", "a.txt", renamed.stamp);
    EXPECT_EQ(back.result, saved_meanwhile ? rrNotSameFile : rrRenamed);
    EXPECT_EQ(calls.moves.size(), saved_meanwhile ? 1u : 2u);
    EXPECT_EQ(folder.Files(), saved_meanwhile
                                  ? (std::map<std::string, std::string>{{"b.txt", "saved"}})
                                  : (std::map<std::string, std::string>{{"a.txt", "a.txt"}}));
  }
}

// The folder's names as it holds them now, renames included, in one reading; a reading that
// fails halfway says so, and the preview then looks each name up instead.
TEST_F(WinFileSystemTest, ReadsTheNamesTheFolderHoldsNow) {
  folder_.AddFile("a.txt");
  folder_.AddFolder("sub");
  std::unique_ptr<Folder> opened = OpenAndList();
  ASSERT_TRUE(opened);
  ASSERT_TRUE(opened->RenameNoReplace("a.txt", "b.txt"));
  folder_.AddFile("c.txt");
  std::vector<std::string> names;
  EXPECT_TRUE(opened->ReadNames([&](std::string_view name) { names.emplace_back(name); }));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "b.txt", "c.txt", "sub"}));
  EXPECT_EQ(calls_.find_closes, calls_.find_first_calls);

  calls_.find_next_fail_after = 1;
  EXPECT_FALSE(opened->ReadNames([](std::string_view) {}));
  EXPECT_EQ(calls_.find_closes, calls_.find_first_calls);
}

TEST_F(WinFileSystemTest, ARenameThatFailsChangesNothingAndIsNotCounted) {
  const DWORD errors[] = {ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_ALREADY_EXISTS};
  for (const DWORD error : errors) {
    SCOPED_TRACE(error);
    WinTempFolder folder;
    folder.AddFile("a.txt", "a.txt");
    FailingWin32Calls calls;
    calls.move_error = error;
    WinFileSystem file_system(cp_, calls);
    std::unique_ptr<Folder> opened = file_system.OpenFolder(folder.path());
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->RenameNoReplace("a.txt", "b.txt"));
    EXPECT_EQ(calls.moves.size(), 1u);
    EXPECT_EQ(opened->FinishRenames(), 0);
    EXPECT_EQ(folder.Files(), (std::map<std::string, std::string>{{"a.txt", "a.txt"}}));
  }
}

TEST_F(WinFileSystemTest, AListingThatFailsHalfwayEndsThereAndClosesItsSearch) {
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
    folder_.AddFile(name, name);
  calls_.find_next_fail_after = 3;
  std::unique_ptr<Folder> opened = file_system_.OpenFolder(folder_.path());
  ASSERT_TRUE(opened);
  std::vector<std::string> names;
  TFolderEntry entry;
  while (opened->Next(entry)) names.emplace_back(entry.name);
  EXPECT_EQ(names.size(), 4u) << "the first entry and three more";
  EXPECT_FALSE(opened->Next(entry)) << "a listing that ended stays ended";
  EXPECT_EQ(calls_.find_closes, 1);
  // What was listed can still be renamed.
  EXPECT_TRUE(opened->RenameNoReplace(names.back(), "renamed"));
  opened.reset();
  EXPECT_EQ(calls_.find_closes, 1) << "the search is closed once, not again by the folder";
  EXPECT_EQ(folder_.Names().size(), 5u);
}

TEST_F(WinFileSystemTest, AFolderThatCannotBeSearchedIsNotOpened) {
  struct {
    const char* what;
    DWORD error;
    bool opened;
  } const cases[] = {
      {"access denied", ERROR_ACCESS_DENIED, false},
      {"no such folder", ERROR_PATH_NOT_FOUND, false},
      {"nothing matches: the root of an empty drive, opened with no entries", ERROR_FILE_NOT_FOUND,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FailingWin32Calls calls;
    calls.find_first_error = c.error;
    WinFileSystem file_system(cp_, calls);
    std::unique_ptr<Folder> opened = file_system.OpenFolder(folder_.path());
    EXPECT_EQ(opened != nullptr, c.opened);
    TFolderEntry entry;
    if (opened) {
      EXPECT_FALSE(opened->Next(entry));
    }
    opened.reset();
    EXPECT_EQ(calls.find_closes, 0) << "no search to close";
  }
}

TEST_F(WinFileSystemTest, ABatchIsConfirmedByOneReadingOfTheFolder) {
  constexpr int kFiles = 30;
  for (int i = 0; i < kFiles; ++i) folder_.AddFile("f" + std::to_string(i), std::to_string(i));
  std::unique_ptr<Folder> opened = OpenAndList();
  ASSERT_TRUE(opened);
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_TRUE(opened->RenameNoReplace("f" + std::to_string(i), "g" + std::to_string(i)));
  }
  // Another program takes two of the new names away before the batch ends.
  ASSERT_TRUE(DeleteFileA((folder_.path() + "g3").c_str()));
  ASSERT_TRUE(MoveFileA((folder_.path() + "g7").c_str(), (folder_.path() + "G7-other").c_str()));
  const int searches = calls_.find_first_calls;
  EXPECT_EQ(opened->FinishRenames(), 2);
  EXPECT_EQ(calls_.find_first_calls, searches + 1);
  EXPECT_EQ(opened->FinishRenames(), 0) << "each rename is confirmed once";
}

TEST_F(WinFileSystemTest, ARenameNotSeenBeforeTheReadingFailsIsNotConfirmed) {
  for (const char* name : {"a", "b", "c"}) folder_.AddFile(name, name);
  std::unique_ptr<Folder> opened = OpenAndList();
  ASSERT_TRUE(opened);
  for (const char* name : {"a", "b", "c"}) {
    EXPECT_TRUE(opened->RenameNoReplace(name, std::string(name) + "2"));
  }
  // The reading sees ".", "..", and then fails.
  calls_.find_next_fail_after = 1;
  EXPECT_EQ(opened->FinishRenames(), 3);
}

TEST_F(WinFileSystemTest, ACaseOnlyRenameCountsOnlyWhenTheListingShowsTheNewSpelling) {
  folder_.AddFile("ABC.txt", "ABC.txt");
  std::unique_ptr<Folder> opened = OpenAndList();
  ASSERT_TRUE(opened);
  // MoveFileA finds the file itself under the new name and succeeds.
  EXPECT_TRUE(opened->RenameNoReplace("ABC.txt", "abc.txt"));
  if (testing::RunningUnderWine()) {
    // Wine reports the rename as made but keeps the old spelling: it is not counted.
    EXPECT_EQ(opened->FinishRenames(), 1);
    EXPECT_EQ(folder_.Files(), (std::map<std::string, std::string>{{"ABC.txt", "ABC.txt"}}));
  } else {
    // NTFS changes the spelling, and the rename counts.
    EXPECT_EQ(opened->FinishRenames(), 0);
    EXPECT_EQ(folder_.Files(), (std::map<std::string, std::string>{{"abc.txt", "ABC.txt"}}));
  }
}

}  // namespace
}  // namespace tovrel
