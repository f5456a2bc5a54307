// Whole batches on real folders: the rename request with a window that has no screen and
// the Windows file system layer. Whatever the typed texts, every file is still there
// afterwards, exactly once, with its content, under its old name or its new one; nothing
// leaves the folder; and the summary counts exactly the files whose name changed.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform-win/Locale.h"
#include "platform-win/WinFileSystem.h"
#include "rename/RenameRequest.h"
#include "tests-win/support/WinTempFolder.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeWindow.h"

namespace tovrel {
namespace {

using testing::FakeWindow;
using testing::WinTempFolder;

// Chinese names in the ANSI code page. Under GBK (936) the second byte of 乗 is the byte of
// '\'; under UTF-8 they are names of three bytes a character.
const std::string kSheng = testing::Ansi("乗");
const std::string kNiHao = testing::Ansi("你好");
const std::string kShiJie = testing::Ansi("世界");

// The files of every batch; each holds its first name. A folder named album.jpg and a
// file of another extension lie beside them and are never part of a batch.
const std::vector<std::string> kFiles = {"A.JPG", "b.jpg", kSheng + ".jpg", kNiHao + ".jpg",
                                         "keep.txt"};

struct BatchCase {
  const char* what;
  TRenameMode mode;
  std::string text;         // the prefix, the suffix or the find text, as the mode reads
  std::string replacement;  // the replacement text
  std::vector<std::pair<std::string, std::string>> renames;  // old name -> new name
  friend void PrintTo(const BatchCase& row, std::ostream* out) { *out << row.what; }
};

class WinBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::AnsiIsGbk() && !testing::AnsiIsUtf8()) {
      GTEST_SKIP() << testing::NeedsGbkMessage();
    }
    for (const std::string& name : kFiles) folder_.AddFile(name, name);
    folder_.AddFolder("album.jpg");
  }

  // Runs one request on the batch folder of `.jpg` files, with the undo that the summary
  // offers when `undo`, and returns its last message.
  std::string Run(TRenameMode mode, const std::string& text, const std::string& replacement,
                  bool undo = false) {
    FakeWindow window;
    window.answer_undo = undo;
    window.Fill(mode, folder_.path(), ".jpg", text, replacement);
    const TCodePage cp = ActiveCodePage();
    WinFileSystem file_system(cp);
    RunRenameRequest(window, file_system, texts_, cp);
    return window.messages.empty() ? "(no message)" : window.messages.back();
  }

  std::string Summary(std::size_t renamed) const {
    return texts_[TTextId::kSummaryBefore] + std::to_string(renamed) +
           texts_[TTextId::kSummaryAfter];
  }

  WinTempFolder folder_{kSheng};
  TTexts texts_;
};

class WinReliabilityTest : public WinBatchTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(WinReliabilityTest, EveryFileStaysOnceWithItsContentAndTheCountIsExact) {
  const BatchCase& c = GetParam();
  std::map<std::string, std::string> expected;
  for (const std::string& name : kFiles) expected[name] = name;
  for (const auto& [from, to] : c.renames) {
    expected[to] = expected[from];
    expected.erase(from);
  }
  EXPECT_EQ(Run(c.mode, c.text, c.replacement), Summary(c.renames.size()));
  EXPECT_EQ(folder_.Files(), expected);
  EXPECT_EQ(folder_.Names().size(), expected.size() + 1) << "the folder album.jpg is still there";
  EXPECT_EQ(testing::ListNames(folder_.parent()), std::vector<std::string>{kSheng})
      << "nothing left the batch folder";
}

TEST_P(WinReliabilityTest, AnUndoGivesEveryRenamedFileItsOldNameBack) {
  const BatchCase& c = GetParam();
  const std::map<std::string, std::string> before = folder_.Files();
  const std::string message = Run(c.mode, c.text, c.replacement, true);
  // A batch that renamed nothing offers no undo, and its summary is the last word.
  EXPECT_EQ(message, c.renames.empty() ? Summary(0)
                                       : FormatText(texts_[TTextId::kUndone],
                                                    {std::to_string(c.renames.size())}));
  EXPECT_EQ(folder_.Files(), before);
  EXPECT_EQ(testing::ListNames(folder_.parent()), std::vector<std::string>{kSheng});
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WinReliabilityTest,
    ::testing::Values(
        BatchCase{"serial numbers in name order, upper-case extension included",
                  rmSerialNumber,
                  "img",
                  "",
                  {{"A.JPG", "img1.jpg"},
                   {"b.jpg", "img2.jpg"},
                   {kSheng + ".jpg", "img3.jpg"},
                   {kNiHao + ".jpg", "img4.jpg"}}},
        BatchCase{"a suffix before each extension",
                  rmAddSuffix,
                  "_s",
                  "",
                  {{"A.JPG", "A_s.JPG"},
                   {"b.jpg", "b_s.jpg"},
                   {kSheng + ".jpg", kSheng + "_s.jpg"},
                   {kNiHao + ".jpg", kNiHao + "_s.jpg"}}},
        BatchCase{"GBK text replaced by GBK text",
                  rmReplaceText,
                  kNiHao,
                  kShiJie,
                  {{kNiHao + ".jpg", kShiJie + ".jpg"}}},
        BatchCase{"a replacement whose second byte is that of '\\' stays in the folder",
                  rmReplaceText,
                  "a",
                  kSheng + "x",
                  {{"A.JPG", kSheng + "x.JPG"}}},
        BatchCase{"a prefix into the parent folder", rmSerialNumber, "..\\", "", {}},
        BatchCase{"a prefix into the parent folder with '/'", rmSerialNumber, "../", "", {}},
        BatchCase{"a suffix with a backslash", rmAddSuffix, "\\x", "", {}},
        BatchCase{"a replacement into the parent folder", rmReplaceText, "b", "..\\b", {}},
        BatchCase{"a replacement that names a drive", rmReplaceText, "b", "c:", {}},
        BatchCase{"a replacement that names a device", rmReplaceText, "b", "nul", {}},
        BatchCase{"a replacement that ends the name in a dot", rmReplaceText, ".jpg", ".", {}},
        BatchCase{
            "a new name that another file has in other letters", rmReplaceText, "a", "b", {}}),
    testing::CaseName());

TEST_F(WinBatchTest, ACaseOnlyRenameCountsOnlyWhenTheFolderShowsTheNewSpelling) {
  const std::string summary = Run(rmReplaceText, "a", "a");
  std::map<std::string, std::string> expected;
  for (const std::string& name : kFiles) expected[name] = name;
  if (testing::RunningUnderWine()) {
    // MoveFileA reports A.JPG -> a.JPG as made, and Wine keeps the old spelling.
    EXPECT_EQ(summary, Summary(0));
  } else {
    expected.erase("A.JPG");
    expected["a.JPG"] = "A.JPG";
    EXPECT_EQ(summary, Summary(1));
  }
  EXPECT_EQ(folder_.Files(), expected);
}

TEST_F(WinBatchTest, AFileWhoseNameTheCodePageCannotHoldKeepsItAndItsContent) {
  if (testing::AnsiHolds("ก")) {
    GTEST_SKIP() << "the code page holds Thai; WinUnicodeNamesTest renames such names";
  }
  // Thai ก is no character of GBK: the ANSI calls show the file under another name, with a
  // '?' for it, and that name must lead the batch to no file but this one.
  const std::wstring thai = testing::WidePath(folder_.path()) + L"\u0E01.jpg";
  const HANDLE file = CreateFileW(thai.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "thai", 4, &written, nullptr) && written == 4);
  CloseHandle(file);

  EXPECT_EQ(Run(rmSerialNumber, "img", ""), Summary(4));
  const HANDLE kept = CreateFileW(thai.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(kept, INVALID_HANDLE_VALUE) << "the file has lost its name";
  char content[8] = {};
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(kept, content, sizeof content, &read, nullptr));
  CloseHandle(kept);
  EXPECT_EQ(std::string(content, read), "thai");
  // The four other files of the batch got serial names; keep.txt kept its own.
  std::vector<std::string> renamed;
  for (const auto& [name, content_of] : folder_.Files()) {
    if (name.rfind("img", 0) == 0) renamed.push_back(content_of);
  }
  std::sort(renamed.begin(), renamed.end());
  std::vector<std::string> batch = {"A.JPG", "b.jpg", kSheng + ".jpg", kNiHao + ".jpg"};
  std::sort(batch.begin(), batch.end());
  EXPECT_EQ(renamed, batch);
  EXPECT_EQ(testing::ListNames(folder_.parent()), std::vector<std::string>{kSheng});
}

}  // namespace
}  // namespace tovrel
