// The listing of a batch from what the folder delivers. What counts as a folder (links,
// entries without a type) is the platform's part, tested on real folders there.

#include <gtest/gtest.h>

#include <algorithm>

#include "rename/ListFilesByExt.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/FakeWindow.h"

namespace tovrel {
namespace {

using testing::FakeFileSystem;
using testing::FakeWindow;

const std::string& kFolder = testing::kFakeFolder;

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

class ListFilesByExtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {".", "..", "x.txt", "sub", "linked-folder.txt"}) {
      file_system_.AddFolder(kFolder, folder);
    }
    file_system_.AddFiles(kFolder,
                          {"a.txt", "a.b.txt", "a.txt.bak", "readme", "b.TXT", "c.Txt", ".txt",
                           ".hidden.txt", "\xC4\xE3.txt", "photo.jpg", "linked-file.txt"});
  }

  std::vector<std::string> List(const std::string& folder, const std::string& extension,
                                TCodePage cp = TCodePage::cpUtf8) {
    TFileNameList list = {"left over from before"};
    opened_ = ListFilesByExt(folder, extension, list, file_system_, window_, cp);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) names.emplace_back(list[i]);
    return names;
  }

  FakeFileSystem file_system_;
  FakeWindow window_;
  std::unique_ptr<Folder> opened_;
};

// Hidden files (.hidden.txt, and .txt, whose name is all extension) are no part of a batch.
const std::vector<std::string> kTxtFiles = {"a.b.txt", "a.txt",           "b.TXT",
                                            "c.Txt",   "linked-file.txt", "\xC4\xE3.txt"};

struct ListCase {
  const char* what;
  std::string folder;
  std::string extension;
  std::vector<std::string> expected;
  // Test listings name the row by its text.
  friend void PrintTo(const ListCase& row, std::ostream* out) { *out << row.what; }
};

class ListFilesByExtTableTest : public ListFilesByExtTest,
                                public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListFilesByExtTableTest, ListsTheFilesOfTheExtension) {
  const ListCase& c = GetParam();
  EXPECT_EQ(Sorted(List(c.folder, c.extension)), c.expected) << c.what;
  EXPECT_NE(opened_, nullptr);
  EXPECT_EQ(file_system_.calls, std::vector<std::string>{"OpenFolder " + kFolder});
  EXPECT_TRUE(window_.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListFilesByExtTableTest,
    ::testing::Values(
        ListCase{"files of any letter case of the extension, no folders", kFolder, ".txt",
                 kTxtFiles},
        ListCase{"extension without its dot", kFolder, "txt", kTxtFiles},
        ListCase{"folder without its slash", testing::kFakeFolderBare, ".txt", kTxtFiles},
        ListCase{"an extension typed in capitals", kFolder, ".TXT", kTxtFiles},
        ListCase{"only the last extension", kFolder, ".bak", {"a.txt.bak"}},
        ListCase{"no file of the extension", kFolder, ".png", {}},
        ListCase{"a name's extension starts at its last dot", kFolder, ".txt.bak", {}}),
    testing::CaseName());

TEST_F(ListFilesByExtTest, PumpsOncePerDeliveredEntry) {
  List(kFolder, ".txt");
  EXPECT_EQ(window_.pumps, static_cast<int>(file_system_.folders.at(kFolder).size()));
}

TEST_F(ListFilesByExtTest, ListsInNameOrderWithAsciiLettersComparedAsCapitals) {
  file_system_.folders.clear();
  // Delivered in an order of their own, as a hash table would.
  file_system_.AddFiles(
      kFolder, {"b.txt", "\xC4\xE3.txt", "Z.txt", "_x.txt", "a1.txt", "B.txt", "A.TXT", "a.txt",
                "dsc_0010.txt", "dsc_0002.txt", "DSC_0001.txt"});
  // '.' sorts before digits, capitals before '_', and names equal but for letter case
  // follow in byte order (capitals first).
  EXPECT_EQ(List(kFolder, ".txt"),
            (std::vector<std::string>{"A.TXT", "a.txt", "a1.txt", "B.txt", "b.txt", "DSC_0001.txt",
                                      "dsc_0002.txt", "dsc_0010.txt", "Z.txt", "_x.txt",
                                      "\xC4\xE3.txt"}));
}

TEST_F(ListFilesByExtTest, ListsNumbersByTheirValueInTheCharactersOfTheCodePage) {
  file_system_.folders.clear();
  const std::string four_bytes_1 = "\x81\x30\x81\x31";  // GB18030 characters of four bytes
  const std::string four_bytes_9 = "\x81\x30\x81\x39";
  file_system_.AddFiles(kFolder, {"IMG_10.txt", four_bytes_9 + "5.txt", "IMG_2.txt",
                                  four_bytes_1 + "50.txt", "IMG_1.txt"});
  // In GBK the digit bytes inside a character are no number; in UTF-8 these bytes are no
  // character, and 95 goes before 150.
  EXPECT_EQ(List(kFolder, ".txt", TCodePage::cpGbk),
            (std::vector<std::string>{"IMG_1.txt", "IMG_2.txt", "IMG_10.txt",
                                      four_bytes_1 + "50.txt", four_bytes_9 + "5.txt"}));
  EXPECT_EQ(List(kFolder, ".txt", TCodePage::cpUtf8),
            (std::vector<std::string>{"IMG_1.txt", "IMG_2.txt", "IMG_10.txt",
                                      four_bytes_9 + "5.txt", four_bytes_1 + "50.txt"}));
}

TEST_F(ListFilesByExtTest, AFolderThatCannotBeOpenedGivesAnEmptyListAndNoMessage) {
  EXPECT_TRUE(List(kFolder + "missing/", ".txt").empty());
  EXPECT_EQ(opened_, nullptr);
  EXPECT_TRUE(List("", ".txt").empty());
  EXPECT_TRUE(window_.messages.empty());
  EXPECT_EQ(window_.pumps, 0);
}

}  // namespace
}  // namespace tovrel
