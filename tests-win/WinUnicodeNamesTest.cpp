// Whole batches over names that code page 936 cannot hold (emoji, Hangul, ñ, ß, ・, 〜, ™),
// on real folders, through the Windows system layer. This program runs twice: under the
// UTF-8 code page, where the ANSI calls reach every name and the batch renames every file,
// and under the system's code page (936 here), where those names arrive with '?' in place of
// what is missing and their files keep them, as on Windows before version 1903.

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform-win/Locale.h"
#include "platform-win/WinFileSystem.h"
#include "rename/RenameRequest.h"
#include "tests-win/support/UnicodeNames.h"
#include "tests-win/support/WinTempFolder.h"
#include "tests/support/FakeWindow.h"

namespace tovrel {
namespace {

using testing::AnsiHolds;
using testing::FakeWindow;
using testing::WinTempFolder;

const std::vector<std::string>& kPictures = testing::kUnicodePictures;

class WinUnicodeNamesTest : public ::testing::Test {
 protected:
  // Runs a serial-number batch without a prefix over the `.jpg` files of `folder` (bytes of
  // the ANSI code page), and returns its last message.
  std::string RunSerial(const std::string& folder) {
    window_.Fill(rmSerialNumber, folder, ".jpg", "");
    const TCodePage cp = ActiveCodePage();
    WinFileSystem file_system(cp);
    RunRenameRequest(window_, file_system, texts_, cp);
    return window_.messages.empty() ? "(no message)" : window_.messages.back();
  }

  std::string Summary(std::size_t renamed) const {
    return texts_[TTextId::kSummaryBefore] + std::to_string(renamed) +
           texts_[TTextId::kSummaryAfter];
  }

  WinTempFolder folder_;
  FakeWindow window_;
  TTexts texts_;
};

// Under UTF-8 every picture gets its number, 01 to 13, and the question counted exactly
// those. Under code page 936 the question counts all thirteen, and only the files whose names
// it holds are renamed: the others keep their names and their content.
TEST_F(WinUnicodeNamesTest, SerialNumbersReachEveryNameTheCodePageHolds) {
  for (const std::string& name : kPictures) folder_.AddUnicodeFile(name, name);
  folder_.AddUnicodeFile("keep😀.txt", "keep");
  std::set<std::string> held;
  for (const std::string& name : kPictures) {
    if (AnsiHolds(name)) held.insert(name);
  }
  if (testing::AnsiIsUtf8()) {
    ASSERT_EQ(held.size(), kPictures.size());
  } else {
    ASSERT_LT(held.size(), kPictures.size()) << "the code page holds every name";
  }

  EXPECT_EQ(RunSerial(folder_.path()), Summary(held.size()));
  ASSERT_EQ(window_.questions.size(), 1u);
  const std::string counted = FormatText(
      texts_[TTextId::kQuestionBatch], {folder_.path(), ".jpg", std::to_string(kPictures.size())});
  EXPECT_EQ(window_.questions[0].substr(0, counted.size()), counted);

  std::map<std::string, std::string> files = folder_.UnicodeFiles();
  EXPECT_EQ(files["keep😀.txt"], "keep");
  files.erase("keep😀.txt");
  // Every file is there once with its content: under a serial name if its name was held,
  // under its own name otherwise.
  ASSERT_EQ(files.size(), kPictures.size());
  std::set<std::string> renamed;
  for (const auto& [name, content] : files) {
    if (held.count(content) != 0) {
      EXPECT_TRUE(name.size() == 6 && name.substr(2) == ".jpg") << name << " holds " << content;
      renamed.insert(content);
    } else {
      EXPECT_EQ(name, content);
    }
  }
  EXPECT_EQ(renamed, held);
  if (testing::AnsiIsUtf8()) {
    std::vector<std::string> numbers;
    for (const auto& [name, content] : files) numbers.push_back(name);
    std::vector<std::string> expected;
    for (int i = 1; i <= 13; ++i)
      expected.push_back((i < 10 ? "0" : "") + std::to_string(i) + ".jpg");
    EXPECT_EQ(numbers, expected) << "numbers are missing";
  }
}

// A batch folder named with such characters: under UTF-8 its files are renamed; under code
// page 936 its path arrives with '?' and names no folder.
TEST_F(WinUnicodeNamesTest, AFolderNamedWithThemIsFoundOnlyWhenTheCodePageHoldsItsName) {
  const std::string& album = testing::kUnicodeAlbum;
  folder_.AddUnicodeFolder(album);
  folder_.AddUnicodeFile(album + "\\a.jpg", "a");
  folder_.AddUnicodeFile(album + "\\😀.jpg", "emoji");
  // The folder's path as the program gets it, from the ANSI calls.
  const std::vector<std::string> listed = folder_.Names();
  ASSERT_EQ(listed.size(), 1u);
  const std::string message = RunSerial(folder_.path() + listed[0] + "\\");
  if (testing::AnsiIsUtf8()) {
    EXPECT_EQ(listed[0], testing::Ansi(album));
    EXPECT_EQ(message, Summary(2));
    EXPECT_EQ(folder_.UnicodeFiles(album),
              (std::map<std::string, std::string>{{"1.jpg", "a"}, {"2.jpg", "emoji"}}));
  } else {
    EXPECT_EQ(message, texts_[TTextId::kNoFolder]);
    EXPECT_EQ(folder_.UnicodeFiles(album),
              (std::map<std::string, std::string>{{"a.jpg", "a"}, {"😀.jpg", "emoji"}}));
  }
}

}  // namespace
}  // namespace tovrel
