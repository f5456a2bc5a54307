#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/PosixFileSystem.h"
#include "rename/ListFilesByExt.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TempFolder.h"

namespace tovrel {
namespace {

using testing::FakeWindow;
using testing::TempFolder;

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Every entry of the folder in the order the kernel delivers it.
std::vector<std::string> DeliveryOrder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

class ListFilesByExtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.AddFiles({"a.txt", "a.b.txt", "a.txt.bak", "readme", "b.TXT", "c.Txt", ".txt",
                      ".hidden.txt", "ro.txt", "\xC4\xE3.txt", "photo.jpg"});
    chmod((folder_.path() + "ro.txt").c_str(), 0444);
    folder_.AddFolder("x.txt");
    folder_.AddFolder("sub");
    TempFolder::WriteFile(folder_.path() + "sub/inner.txt", "inner");
    ASSERT_EQ(
        symlink((folder_.path() + "sub").c_str(), (folder_.path() + "linked-folder.txt").c_str()),
        0);
    ASSERT_EQ(
        symlink((folder_.path() + "a.txt").c_str(), (folder_.path() + "linked-file.txt").c_str()),
        0);
    ASSERT_EQ(symlink("/nonexistent/target", (folder_.path() + "dangling.txt").c_str()), 0);
  }

  std::vector<std::string> List(const std::string& folder, const std::string& extension) {
    TFileNameList list = {"left over from before"};
    ListFilesByExt(folder, extension, list, file_system_, window_, TCodePage::cpUtf8);
    return std::vector<std::string>(list.begin(), list.end());
  }

  TempFolder folder_;
  PosixFileSystem file_system_;
  FakeWindow window_;
};

const std::vector<std::string> kTxtFiles = {
    ".hidden.txt", ".txt",         "a.b.txt",         "a.txt",  "b.TXT",
    "c.Txt",       "dangling.txt", "linked-file.txt", "ro.txt", "\xC4\xE3.txt"};

struct ListCase {
  const char* what;
  bool trailing_slash;
  std::string extension;
  std::vector<std::string> expected;
  // Test listings name the row by its text.
  friend void PrintTo(const ListCase& row, std::ostream* out) { *out << row.what; }
};

class ListFilesByExtTableTest : public ListFilesByExtTest,
                                public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListFilesByExtTableTest, ListsTheFilesOfTheExtension) {
  const ListCase& c = GetParam();
  std::string folder = folder_.path();
  if (!c.trailing_slash) folder.pop_back();
  EXPECT_EQ(Sorted(List(folder, c.extension)), c.expected) << c.what;
  EXPECT_TRUE(window_.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListFilesByExtTableTest,
    ::testing::Values(ListCase{"files, hidden, read-only, links to files; no folders", true, ".txt",
                               kTxtFiles},
                      ListCase{"extension without its dot", true, "txt", kTxtFiles},
                      ListCase{"folder without its slash", false, ".txt", kTxtFiles},
                      ListCase{"an extension typed in capitals", true, ".TXT", kTxtFiles},
                      ListCase{"only the last extension", true, ".bak", {"a.txt.bak"}},
                      ListCase{"no file of the extension", true, ".png", {}},
                      ListCase{"a name's extension starts at its last dot", true, ".txt.bak", {}}),
    testing::CaseName());

TEST_F(ListFilesByExtTest, PumpsOncePerDeliveredEntry) {
  List(folder_.path(), ".txt");
  EXPECT_EQ(window_.pumps, static_cast<int>(DeliveryOrder(folder_.path()).size()));
}

TEST(ListFilesByExtOrderTest, ListsInNameOrderWithAsciiLettersComparedAsCapitals) {
  // Made in an order of their own, so that neither the order of creation nor the file
  // system's hash order can pass for the name order.
  TempFolder folder;
  folder.AddFiles({"b.txt", "\xC4\xE3.txt", "Z.txt", "_x.txt", "a1.txt", "B.txt", "A.TXT", "a.txt",
                   "dsc_0010.txt", "dsc_0002.txt", "DSC_0001.txt"});
  PosixFileSystem file_system;
  FakeWindow window;
  TFileNameList list;
  ListFilesByExt(folder.path(), ".txt", list, file_system, window, TCodePage::cpUtf8);
  // '.' sorts before digits, capitals before '_', and names equal but for letter case
  // follow in byte order (capitals first).
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{"A.TXT", "a.txt", "a1.txt", "B.txt", "b.txt", "DSC_0001.txt",
                                      "dsc_0002.txt", "dsc_0010.txt", "Z.txt", "_x.txt",
                                      "\xC4\xE3.txt"}));
}

TEST_F(ListFilesByExtTest, AMissingFolderGivesAnEmptyListAndNoMessage) {
  EXPECT_TRUE(List(folder_.path() + "missing/", ".txt").empty());
  EXPECT_TRUE(List("", ".txt").empty());
  EXPECT_TRUE(window_.messages.empty());
  EXPECT_EQ(window_.pumps, 0);
}

}  // namespace
}  // namespace tovrel
