// The question's details, which show what the batch will do, and the undo that the summary
// offers: against a file system in memory, so that what the batch did is known exactly.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rename/BatchPlan.h"
#include "rename/ListFilesByExt.h"
#include "rename/RenamePreview.h"
#include "rename/RenameRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/FakeWindow.h"

namespace tovrel {
namespace {

using testing::FakeFileSystem;
using testing::FakeWindow;

const std::string& kFolder = testing::kFakeFolder;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct PreviewCase {
  const char* what;
  TRenameMode mode;
  std::vector<std::string> files;    // delivered in this order
  std::vector<std::string> folders;  // entries of the folder that are not files
  std::string typed;                 // prefix, suffix or find text
  std::string replacement;
  std::vector<std::string> expected;              // the preview's lines
  bool ignores_case = false;                      // a folder on vfat or exFAT
  std::vector<std::string> found_by_lookup = {};  // names that only a lookup finds
  bool names_unread = false;                      // the folder's names cannot be read a second time
  friend void PrintTo(const PreviewCase& row, std::ostream* out) { *out << row.what; }
};

class PreviewTest : public ::testing::TestWithParam<PreviewCase> {
 protected:
  void SetUp() override {
    const PreviewCase& c = GetParam();
    file_system_.ignores_case = c.ignores_case;
    file_system_.found_by_lookup = {c.found_by_lookup.begin(), c.found_by_lookup.end()};
    file_system_.names_unread = c.names_unread;
    file_system_.AddFiles(kFolder, c.files);
    for (const std::string& folder : c.folders) file_system_.AddFolder(kFolder, folder);
  }

  FakeFileSystem file_system_;
};

// The preview is checked twice: against the lines expected, and against what the batch
// then did, file by file: each "old → new" file has the new name, each other its old one.
TEST_P(PreviewTest, ShowsWhatTheBatchThenDoes) {
  const PreviewCase& c = GetParam();
  FakeFileSystem& file_system = file_system_;
  FakeWindow window;
  window.Fill(c.mode, kFolder, ".txt", c.typed, c.replacement);
  RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);

  ASSERT_EQ(window.details.size(), 1u);
  const std::vector<std::string> lines = Lines(window.details[0]);
  EXPECT_EQ(lines, c.expected) << c.what;
  const std::map<std::string, std::string> after = file_system.Files(kFolder);
  for (const std::string& line : lines) {
    const std::size_t arrow = line.find(" → ");
    if (arrow != std::string::npos) {
      const std::string new_name = line.substr(arrow + std::string(" → ").size());
      EXPECT_EQ(after.count(new_name) ? after.at(new_name) : "(none)", line.substr(0, arrow))
          << c.what << ": " << line;
    } else {
      const std::string old_name = line.substr(0, line.find("（"));
      EXPECT_EQ(after.count(old_name) ? after.at(old_name) : "(none)", old_name)
          << c.what << ": " << line;
    }
  }
}

// The rows are the same in whichever order they are asked for, the last first as a view
// scrolled to its end asks for them, and whether each new name is looked up, or the folder
// is read once for them all, or the first rows are looked up and the folder read for the rest.
TEST_P(PreviewTest, GivesEachRowTheSameInAnyOrderAndWayOfAskingTheFolder) {
  const PreviewCase& c = GetParam();
  FakeWindow window;
  TFileNameList list;
  const std::unique_ptr<Folder> folder =
      ListFilesByExt(kFolder, ".txt", list, file_system_, window, TCodePage::cpUtf8);
  ASSERT_NE(folder, nullptr);
  TRenameInputs inputs;
  inputs.folder = kFolder;
  inputs.extension = ".txt";
  inputs.prefix = inputs.suffix = inputs.find_text = c.typed;
  inputs.replace_text = c.replacement;
  const TTexts texts;
  const TBatchPlan plan(c.mode, inputs, list, kPosixNameRules, TCodePage::cpUtf8);
  for (const std::size_t looked_up : {std::size_t{0}, std::size_t{1}, std::size_t{1000}}) {
    for (const bool last_first : {false, true}) {
      SCOPED_TRACE(std::to_string(looked_up) + " rows looked up" +
                   (last_first ? ", last first" : ""));
      TRenamePreview preview(plan, *folder, texts, looked_up);
      std::vector<std::string> lines(preview.size());
      for (std::size_t k = 0; k < preview.size(); ++k) {
        const std::size_t i = last_first ? preview.size() - 1 - k : k;
        lines[i] = DetailLine(preview.Row(i), texts);
      }
      EXPECT_EQ(lines, c.expected) << c.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreviewTest,
    ::testing::Values(
        PreviewCase{"serial numbers: a prefix already there, a number another file has",
                    rmSerialNumber,
                    {"img_2.txt", "b.txt", "a.txt"},
                    {},
                    "img_",
                    "",
                    {"a.txt → img_1.txt", "b.txt（新文件名已被占用，不改名）",
                     "img_2.txt（已经以前缀开头，不改名）"}},
        PreviewCase{"serial numbers: a name an earlier file gives up is free",
                    rmSerialNumber,
                    {"a.txt", "2.txt"},
                    {},
                    "",
                    "",
                    {"2.txt → 1.txt", "a.txt → 2.txt"}},
        PreviewCase{"serial numbers in the order a file manager shows: IMG_2 before IMG_10",
                    rmSerialNumber,
                    {"IMG_10.txt", "IMG_0002.txt", "img_1.txt", "IMG_2.txt"},
                    {},
                    "p",
                    "",
                    {"img_1.txt → p1.txt", "IMG_2.txt → p2.txt", "IMG_0002.txt → p3.txt",
                     "IMG_10.txt → p4.txt"}},
        PreviewCase{"suffix: held already, or a folder has the new name",
                    rmAddSuffix,
                    {"b.txt", "a_X.txt", "c.txt"},
                    {"b_x.txt"},
                    "_x",
                    "",
                    {"a_X.txt（已经含有后缀，不改名）", "b.txt（新文件名已被占用，不改名）",
                     "c.txt → c_x.txt"}},
        PreviewCase{
            "replace: two files onto one name, and one that keeps it",
            rmReplaceText,
            {"ab.txt", "aab.txt", "c.txt"},
            {},
            "a",
            "",
            {"aab.txt → b.txt", "ab.txt（新文件名已被占用，不改名）", "c.txt（文件名不变）"}},
        PreviewCase{"replace: new names that are no plain names",
                    rmReplaceText,
                    {"a.txt", "x.txt"},
                    {},
                    "a.txt",
                    "../a",
                    {"a.txt（新文件名不允许，不改名）", "x.txt（文件名不变）"}},
        PreviewCase{"replace: only the letter case changes",
                    rmReplaceText,
                    {"Photo.txt"},
                    {},
                    "photo",
                    "photo",
                    {"Photo.txt → photo.txt"}},
        PreviewCase{"replace: a folder has the new name in another letter case, where letter "
                    "case counts",
                    rmReplaceText,
                    {"ABC.txt"},
                    {"abc.txt"},
                    "abc",
                    "abc",
                    {"ABC.txt（新文件名已被占用，不改名）"}},
        PreviewCase{"replace: a folder that ignores letter case, where a file before took the "
                    "name in other letters",
                    rmReplaceText,
                    {"xaa.txt", "Xa.txt"},
                    {},
                    "a",
                    "",
                    {"Xa.txt → X.txt", "xaa.txt（新文件名已被占用，不改名）"},
                    true},
        PreviewCase{"replace: only the letter case changes, where the folder ignores it",
                    rmReplaceText,
                    {"Photo.txt", "b.txt"},
                    {},
                    "photo",
                    "photo",
                    {"b.txt（文件名不变）", "Photo.txt → photo.txt"},
                    true},
        PreviewCase{"suffix: a folder has the new name, where the folder cannot be read again",
                    rmAddSuffix,
                    {"b.txt", "c.txt"},
                    {"b_x.txt"},
                    "_x",
                    "",
                    {"b.txt（新文件名已被占用，不改名）", "c.txt → c_x.txt"},
                    false,
                    {},
                    true},
        PreviewCase{"replace: a folder that ignores letter case finds the new name by an alias",
                    rmReplaceText,
                    {"photo.txt", "x.txt"},
                    {},
                    "photo",
                    "dsc~1",
                    {"photo.txt（新文件名已被占用，不改名）", "x.txt（文件名不变）"},
                    true,
                    {"dsc~1.txt"}},
        PreviewCase{"replace: a folder that ignores letter case finds the new name in the letter "
                    "case of another script",
                    rmReplaceText,
                    {"a.txt", "b.txt"},
                    {"\xC3\x89.txt"},  // É.txt, a folder
                    "a",
                    "\xC3\xA9",  // é
                    {"a.txt（新文件名已被占用，不改名）", "b.txt（文件名不变）"},
                    true,
                    {"\xC3\xA9.txt"}}),
    testing::CaseName());

// Every file of the batch is in the details, also past the first thousand: the last file's
// new name is taken by a folder.
TEST(PreviewEveryFileTest, HoldsEveryFileUpToTheLastOnesConflict) {
  FakeFileSystem file_system;
  std::vector<std::string> names;
  for (int i = 1; i <= 1234; ++i) names.push_back("f" + std::to_string(10000 + i) + ".txt");
  file_system.AddFiles(kFolder, names);
  file_system.AddFolder(kFolder, "f11234_x.txt");
  FakeWindow window;
  window.selected = rmAddSuffix;
  window.answer_yes = false;
  window.fields = {{riFolder, kFolder}, {riExtension, ".txt"}, {riSuffix, "_x"}};
  RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);
  ASSERT_EQ(window.details.size(), 1u);
  const std::vector<std::string> lines = Lines(window.details[0]);
  ASSERT_EQ(lines.size(), 1234u);
  EXPECT_EQ(lines.front(), "f10001.txt → f10001_x.txt");
  EXPECT_EQ(lines[1000], "f11001.txt → f11001_x.txt");
  EXPECT_EQ(lines.back(), "f11234.txt（新文件名已被占用，不改名）");
  EXPECT_TRUE(file_system.Renames().empty()) << "No was answered";
}

class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_system_.AddFiles(kFolder, {"c.txt", "a.txt", "b_x.txt", "b.txt"});
    window_.selected = rmAddSuffix;
    window_.fields = {{riFolder, kFolder}, {riExtension, ".txt"}, {riSuffix, "_x"}};
  }
  void Run() { RunRenameRequest(window_, file_system_, TTexts(), TCodePage::cpUtf8); }

  FakeFileSystem file_system_;
  FakeWindow window_;
};

TEST_F(UndoTest, OkLeavesTheRenamesAndOffersNoUndoWhereNothingWasRenamed) {
  Run();
  EXPECT_EQ(window_.undo_offers, std::vector<std::string>{"已经完成，共 2 个文件被改名!|撤销"});
  EXPECT_EQ(
      file_system_.Files(kFolder),
      (std::map<std::string, std::string>{
          {"a_x.txt", "a.txt"}, {"b.txt", "b.txt"}, {"b_x.txt", "b_x.txt"}, {"c_x.txt", "c.txt"}}));
  // The same batch again renames nothing: a plain summary, no undo to offer.
  window_.undo_offers.clear();
  window_.messages.clear();
  Run();
  EXPECT_TRUE(window_.undo_offers.empty());
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 0 个文件被改名!"});
}

TEST_F(UndoTest, UndoGivesTheFilesTheirOldNamesBackLastRenamedFirst) {
  window_.answer_undo = true;
  Run();
  const std::vector<std::string> renames = file_system_.Renames();
  EXPECT_EQ(renames,
            (std::vector<std::string>{"a.txt -> a_x.txt", "b.txt -> b_x.txt", "c.txt -> c_x.txt",
                                      "c_x.txt -> c.txt", "a_x.txt -> a.txt"}));
  EXPECT_EQ(
      file_system_.Files(kFolder),
      (std::map<std::string, std::string>{
          {"a.txt", "a.txt"}, {"b.txt", "b.txt"}, {"b_x.txt", "b_x.txt"}, {"c.txt", "c.txt"}}));
  EXPECT_EQ(window_.messages.back(), "已经撤销，共 2 个文件恢复了原名!");
  EXPECT_EQ(window_.status_texts.back(), "2/2");
  EXPECT_EQ(window_.events.back(), "hide");
}

TEST_F(UndoTest, AFileWhoseOldNameIsTakenMeanwhileKeepsItsNewName) {
  window_.answer_undo = true;
  // While the summary is open another program makes a file under an old name.
  window_.on_offer_undo = [&] { file_system_.AddFiles(kFolder, {"a.txt"}); };
  Run();
  const std::map<std::string, std::string> after = file_system_.Files(kFolder);
  EXPECT_EQ(after, (std::map<std::string, std::string>{{"a.txt", "a.txt"},
                                                       {"a_x.txt", "a.txt"},
                                                       {"b.txt", "b.txt"},
                                                       {"b_x.txt", "b_x.txt"},
                                                       {"c.txt", "c.txt"}}));
  EXPECT_EQ(window_.messages.back(),
            "已经撤销，1 个文件恢复了原名，1 个文件没能恢复（已被移动、删除，或原名已被占用）!");
}

TEST_F(UndoTest, AStopRequestEndsTheUndoBetweenTwoFiles) {
  window_.answer_undo = true;
  window_.on_offer_undo = [&] { window_.stop_requested = true; };
  Run();
  EXPECT_EQ(file_system_.Files(kFolder).count("c_x.txt"), 1u);
  // Nothing was moved or deleted: the undo was stopped, and says so.
  EXPECT_EQ(window_.messages.back(), "撤销已停止：0 个文件恢复了原名，2 个文件仍是新名。");
}

// A batch the user stops goes no further than the file it renamed; the summary says how
// many were renamed and that it stopped, and the undo gives back exactly those.
TEST_F(UndoTest, ABatchTheUserStopsSaysSoAndItsUndoGivesBackWhatItDid) {
  window_.answer_undo = true;
  window_.on_pump = [&] { window_.cancel_requested = window_.running; };
  Run();
  EXPECT_EQ(window_.undo_offers,
            std::vector<std::string>{
                "已经完成，共 1 个文件被改名!\r\n改名已停止，其余 3 个文件未改名。|撤销"});
  EXPECT_EQ(window_.messages.back(), "已经撤销，共 1 个文件恢复了原名!");
  EXPECT_EQ(
      file_system_.Files(kFolder),
      (std::map<std::string, std::string>{
          {"a.txt", "a.txt"}, {"b.txt", "b.txt"}, {"b_x.txt", "b_x.txt"}, {"c.txt", "c.txt"}}));
}

// The undo's renames are confirmed as the batch's are: one that a case-insensitive file
// system did not make as asked is not counted as restored.
TEST_F(UndoTest, RenamesBackThatTheFileSystemTakesBackAreNotCounted) {
  window_.answer_undo = true;
  window_.on_offer_undo = [&] { file_system_.unconfirmed = {"c.txt"}; };
  Run();
  EXPECT_EQ(window_.messages.back(),
            "已经撤销，1 个文件恢复了原名，1 个文件没能恢复（已被移动、删除，或原名已被占用）!");
  EXPECT_EQ(window_.report_details.back(), "c_x.txt（文件系统不接受新文件名，未改名）");
}

// Undo is offered only when a file was renamed after all.
TEST_F(UndoTest, IsNotOfferedWhenTheFileSystemTookEveryRenameBack) {
  file_system_.unconfirmed = {"a_x.txt", "c_x.txt"};
  Run();
  EXPECT_TRUE(window_.undo_offers.empty());
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 0 个文件被改名!"});
  EXPECT_EQ(window_.report_details.back(),
            "a.txt（文件系统不接受新文件名，未改名）\r\nb.txt（新文件名已被占用，未改名）\r\n"
            "c.txt（文件系统不接受新文件名，未改名）");
}

}  // namespace
}  // namespace tovrel
