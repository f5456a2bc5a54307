#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/Locale.h"
#include "platform/PosixFileSystem.h"
#include "rename/RenameRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TempFolder.h"

namespace tovrel {
namespace {

using testing::FakeWindow;
using testing::TempFolder;

using testing::BatchOrder;

std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& [name, content] : files) names.push_back(name);
  return names;
}

class RenameRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = folder_.Files(); }

  // Every file that was there is there exactly once, with its content, under its old
  // name or its new one; nothing else appeared.
  void TearDown() override {
    const std::map<std::string, std::string> after = folder_.Files();
    std::vector<std::string> contents_before;
    std::vector<std::string> contents_after;
    for (const auto& [name, content] : before_) contents_before.push_back(content);
    for (const auto& [name, content] : after) contents_after.push_back(content);
    std::sort(contents_before.begin(), contents_before.end());
    std::sort(contents_after.begin(), contents_after.end());
    EXPECT_EQ(contents_after, contents_before) << "files were lost, duplicated or changed";
  }

  void Add(const std::vector<std::string>& names) {
    folder_.AddFiles(names);
    before_ = folder_.Files();
  }

  void Run(std::optional<TRenameMode> mode, const std::string& extension = ".txt") {
    window_.selected = mode;
    window_.fields[ifFolder] = folder_.path();
    window_.fields[ifExtension] = extension;
    RunRenameRequest(window_, file_system_, texts_, cp_);
  }

  // The status texts after the count, one per name that got progress.
  std::vector<std::string> ProgressTexts() const {
    return std::vector<std::string>(
        window_.status_texts.begin() +
            std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(window_.status_texts.size())),
        window_.status_texts.end());
  }

  TempFolder folder_;
  std::map<std::string, std::string> before_;
  PosixFileSystem file_system_;
  FakeWindow window_;
  TTexts texts_;
  TCodePage cp_ = TCodePage::cpUtf8;
};

struct CheckCase {
  const char* what;
  std::optional<TRenameMode> mode;
  std::string folder;  // "@" stands for the test folder
  std::string extension;
  std::string suffix;
  std::string find_text;
  std::string expected_message;
  // Test listings name the row by its text.
  friend void PrintTo(const CheckCase& row, std::ostream* out) { *out << row.what; }
};

class RenameRequestCheckTest : public RenameRequestTest,
                               public ::testing::WithParamInterface<CheckCase> {};

TEST_P(RenameRequestCheckTest, RefusesWithItsMessageAndTouchesNothingElse) {
  const CheckCase& c = GetParam();
  Add({"a.txt", "b.c"});
  window_.selected = c.mode;
  window_.fields[ifFolder] = c.folder == "@"       ? folder_.path()
                             : c.folder == "@file" ? folder_.path() + "a.txt"
                                                   : c.folder;
  window_.fields[ifExtension] = c.extension;
  window_.fields[ifSuffix] = c.suffix;
  window_.fields[ifFindText] = c.find_text;
  RunRenameRequest(window_, file_system_, texts_, cp_);
  EXPECT_EQ(window_.messages, std::vector<std::string>{c.expected_message}) << c.what;
  EXPECT_EQ(window_.events, std::vector<std::string>{"message"}) << c.what;
  EXPECT_EQ(folder_.Files(), before_);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenameRequestCheckTest,
    ::testing::Values(
        CheckCase{"no mode, whatever the fields hold", std::nullopt, "@", ".txt", "x", "x",
                  "请选择改名类型"},
        CheckCase{"nothing browsed yet", rmSerialNumber, "", ".txt", "", "", "目录不存在"},
        CheckCase{"folder removed", rmSerialNumber, "/nonexistent/folder/", ".txt", "", "",
                  "目录不存在"},
        CheckCase{"folder is a file", rmSerialNumber, "@file", ".txt", "", "", "目录不存在"},
        CheckCase{"folder checked before extension", rmAddSuffix, "", "", "", "", "目录不存在"},
        CheckCase{"empty extension", rmSerialNumber, "@", "", "", "", "扩展名不存在"},
        CheckCase{"two-byte extension", rmSerialNumber, "@", ".c", "", "", "扩展名不存在"},
        CheckCase{"spaces trimmed off the extension", rmSerialNumber, "@", "  .c ", "", "",
                  "扩展名不存在"},
        CheckCase{"extension without a dot", rmSerialNumber, "@", "txt", "", "", "扩展名不存在"},
        CheckCase{"extension checked before suffix", rmAddSuffix, "@", ".c", "", "",
                  "扩展名不存在"},
        CheckCase{"no suffix", rmAddSuffix, "@", ".txt", "", "", "必须设置后缀"},
        CheckCase{"suffix of spaces", rmAddSuffix, "@", ".txt", "   ", "", "必须设置后缀"},
        CheckCase{"no find text", rmReplaceText, "@", ".txt", "", "", "必须设置要查找的内容"},
        CheckCase{"find text of spaces", rmReplaceText, "@", ".txt", "x", " \t ",
                  "必须设置要查找的内容"}),
    testing::CaseName());

TEST_F(RenameRequestTest, ThreeByteExtensionPassesTheChecks) {
  Add({"x.cs"});
  window_.answer_yes = false;
  Run(rmSerialNumber, ".cs");
  EXPECT_TRUE(window_.messages.empty());
  EXPECT_EQ(window_.status_texts, (std::vector<std::string>{"搜索...", "共1个"}));
}

TEST_F(RenameRequestTest, Serial_AsksWithTheBatchAndNumbersToTheWidthOfTheCount) {
  for (const int count : {9, 10, 100}) {
    TempFolder folder;
    for (int i = 0; i < count; ++i) folder.AddFile("dsc" + std::to_string(i) + ".jpg");
    folder.AddFile("decoy.txt");
    FakeWindow window;
    window.selected = rmSerialNumber;
    window.fields = {{ifFolder, folder.path()}, {ifExtension, ".jpg"}, {ifPrefix, " IMG_ "}};
    const std::vector<std::string> order = BatchOrder(folder.path(), ".jpg");
    RunRenameRequest(window, file_system_, texts_, cp_);

    const std::string n = std::to_string(count);
    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(window.questions[0], "目录 " + folder.path() + " 共有 *.jpg 文件 " + n +
                                       " 个\r\n都改名为 img_****.jpg 吗?");
    EXPECT_EQ(window.captions[0], "确认吗？");
    EXPECT_EQ(window.status_texts[1], "共" + n + "个");
    EXPECT_EQ(window.status_texts.back(), n + "/" + n);
    EXPECT_EQ(window.messages, std::vector<std::string>{"已经完成，共 " + n + " 个文件被改名!"});
    std::map<std::string, std::string> expected = {{"decoy.txt", "decoy.txt"}};
    const int width = static_cast<int>(n.size());
    for (int i = 0; i < count; ++i) {
      std::string number = std::to_string(i + 1);
      number.insert(0, static_cast<std::size_t>(width) - number.size(), '0');
      expected["img_" + number + ".jpg"] = order[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(folder.Files(), expected) << count << " files";
    EXPECT_FALSE(window.status_visible);
  }
}

TEST_F(RenameRequestTest, Serial_NumbersInNameOrderCapitalExtensionsIncluded) {
  Add({"dsc_0010.jpg", "DSC_0002.JPG", "dsc_0001.jpg", "Dsc_0003.Jpg", "notes.txt"});
  folder_.AddFolder("album.jpg");
  window_.fields[ifPrefix] = "img_";
  Run(rmSerialNumber, ".jpg");
  ASSERT_EQ(window_.questions.size(), 1u);
  EXPECT_EQ(window_.questions[0],
            "目录 " + folder_.path() + " 共有 *.jpg 文件 4 个\r\n都改名为 img_****.jpg 吗?");
  const std::map<std::string, std::string> expected = {{"img_1.jpg", "dsc_0001.jpg"},
                                                       {"img_2.jpg", "DSC_0002.JPG"},
                                                       {"img_3.jpg", "Dsc_0003.Jpg"},
                                                       {"img_4.jpg", "dsc_0010.jpg"},
                                                       {"notes.txt", "notes.txt"}};
  EXPECT_EQ(folder_.Files(), expected);
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 4 个文件被改名!"});
}

TEST_F(RenameRequestTest, Serial_SkipsNamesThatBeginWithThePrefixAndKeepsTheirNumbers) {
  Add({"IMG_0001.txt", "img7.txt", "x.txt", "y.txt", "img9.jpg"});
  window_.fields[ifPrefix] = "IMG";
  const std::vector<std::string> order = BatchOrder(folder_.path(), ".txt");
  Run(rmSerialNumber);
  const auto position = [&](const std::string& name) {
    return std::to_string(std::find(order.begin(), order.end(), name) - order.begin() + 1);
  };
  const std::map<std::string, std::string> expected = {
      {"IMG_0001.txt", "IMG_0001.txt"},
      {"img7.txt", "img7.txt"},
      {"img" + position("x.txt") + ".txt", "x.txt"},
      {"img" + position("y.txt") + ".txt", "y.txt"},
      {"img9.jpg", "img9.jpg"}};
  EXPECT_EQ(folder_.Files(), expected);
  EXPECT_EQ(ProgressTexts(), (std::vector<std::string>{"1/4", "2/4", "3/4", "4/4"}));
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 2 个文件被改名!"});
}

TEST_F(RenameRequestTest, Serial_ATargetThatExistsIsLeftAloneAndNotCounted) {
  Add({"a.txt", "b.txt", "img1.txt", "img2.txt", "img3.txt"});
  window_.fields[ifPrefix] = "img";
  const std::vector<std::string> order = BatchOrder(folder_.path(), ".txt");
  Run(rmSerialNumber);
  // a.txt and b.txt get the numbers of their places; a place taken by img1 to img3
  // names a file that exists, which is never replaced.
  std::map<std::string, std::string> expected = {
      {"img1.txt", "img1.txt"}, {"img2.txt", "img2.txt"}, {"img3.txt", "img3.txt"}};
  int renamed = 0;
  for (const std::string name : {"a.txt", "b.txt"}) {
    const auto place = std::find(order.begin(), order.end(), name) - order.begin() + 1;
    const bool free = place > 3;
    expected[free ? "img" + std::to_string(place) + ".txt" : name] = name;
    renamed += free ? 1 : 0;
  }
  EXPECT_EQ(folder_.Files(), expected);
  EXPECT_EQ(window_.messages,
            std::vector<std::string>{"已经完成，共 " + std::to_string(renamed) + " 个文件被改名!"});
}

struct ModeCase {
  const char* what;
  TRenameMode mode;
  std::vector<std::string> names;
  std::string typed_a;  // suffix, or find text
  std::string typed_b;  // replacement text
  std::vector<std::string> expected_names;
  int renamed;
  int progress_texts;
  // Test listings name the row by its text.
  friend void PrintTo(const ModeCase& row, std::ostream* out) { *out << row.what; }
};

class RenameRequestModeTest : public RenameRequestTest,
                              public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RenameRequestModeTest, RenamesWhatTheModeSays) {
  const ModeCase& c = GetParam();
  Add(c.names);
  window_.fields[c.mode == rmAddSuffix ? ifSuffix : ifFindText] = c.typed_a;
  window_.fields[ifReplaceText] = c.typed_b;
  Run(c.mode);
  std::vector<std::string> expected = c.expected_names;
  std::sort(expected.begin(), expected.end());
  const std::map<std::string, std::string> after = folder_.Files();
  EXPECT_EQ(Names(after), expected) << c.what;
  for (const auto& [name, content] : after) {
    if (before_.count(name) != 0) {
      EXPECT_EQ(content, before_.at(name)) << name << " was overwritten";
    }
  }
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 " + std::to_string(c.renamed) +
                                                       " 个文件被改名!"})
      << c.what;
  EXPECT_EQ(ProgressTexts().size(), static_cast<std::size_t>(c.progress_texts)) << c.what;
  EXPECT_EQ(window_.events.back(), "hide");
}

INSTANTIATE_TEST_SUITE_P(
    Suffix, RenameRequestModeTest,
    ::testing::Values(ModeCase{"before the last dot",
                               rmAddSuffix,
                               {"a.b.txt", "c.txt"},
                               "_bak",
                               "",
                               {"a.b_bak.txt", "c_bak.txt"},
                               2,
                               2},
                      ModeCase{"names holding the suffix are passed over silently",
                               rmAddSuffix,
                               {"photo_BAK1.txt", "x.txt"},
                               "_Bak",
                               "",
                               {"photo_BAK1.txt", "x_bak.txt"},
                               1,
                               1},
                      ModeCase{"typed text lower-cased and trimmed",
                               rmAddSuffix,
                               {"A.txt"},
                               "  -OLD ",
                               "",
                               {"A-old.txt"},
                               1,
                               1},
                      ModeCase{"percent signs go in unchanged",
                               rmAddSuffix,
                               {"a.txt"},
                               "%s%d",
                               "",
                               {"a%s%d.txt"},
                               1,
                               1},
                      ModeCase{"a name that would leave the folder is refused",
                               rmAddSuffix,
                               {"a.txt"},
                               "/../x",
                               "",
                               {"a.txt"},
                               0,
                               1},
                      ModeCase{"capital extensions are in the batch and keep their bytes",
                               rmAddSuffix,
                               {"a.txt", "b.jpg", "c.TXT"},
                               "_1",
                               "",
                               {"a_1.txt", "b.jpg", "c_1.TXT"},
                               2,
                               2},
                      ModeCase{"the suffix's new name already exists",
                               rmAddSuffix,
                               {"a.txt", "a_1.txt"},
                               "_1",
                               "",
                               {"a.txt", "a_1.txt"},
                               0,
                               1}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Replace, RenameRequestModeTest,
    ::testing::Values(
        ModeCase{"every occurrence, letter case aside",
                 rmReplaceText,
                 {"OLD-old.txt"},
                 "Old",
                 "New",
                 {"new-new.txt"},
                 1,
                 1},
        ModeCase{"only letter case changes",
                 rmReplaceText,
                 {"Photo1.txt"},
                 "Photo",
                 "photo",
                 {"photo1.txt"},
                 1,
                 1},
        ModeCase{"a name without the find text keeps it, progress goes on",
                 rmReplaceText,
                 {"abc.txt", "xyz.txt"},
                 "b",
                 "-",
                 {"a-c.txt", "xyz.txt"},
                 1,
                 2},
        ModeCase{
            "empty replacement removes", rmReplaceText, {"a-b-c.txt"}, "-", "", {"abc.txt"}, 1, 1},
        ModeCase{"the extension too", rmReplaceText, {"a.txt"}, "txt", "log", {"a.log"}, 1, 1},
        ModeCase{"two files onto one name: the second is refused",
                 rmReplaceText,
                 {"xb.txt", "yb.txt"},
                 "xb",
                 "yb",
                 {"yb.txt", "xb.txt"},
                 0,
                 2},
        ModeCase{"a replacement holding a slash is refused",
                 rmReplaceText,
                 {"a.txt"},
                 "a",
                 "../a",
                 {"a.txt"},
                 0,
                 1},
        ModeCase{"a replacement leaving nothing is refused",
                 rmReplaceText,
                 {"ab.txt"},
                 "ab.txt",
                 "",
                 {"ab.txt"},
                 0,
                 1},
        ModeCase{"a replacement making '..' is refused",
                 rmReplaceText,
                 {"a..txt"},
                 "a..txt",
                 "..",
                 {"a..txt"},
                 0,
                 1}),
    testing::CaseName());

TEST_F(RenameRequestTest, TwoFilesOntoOneNewNameRenameOnlyOne) {
  Add({"ab.txt", "aab.txt"});
  window_.fields[ifFindText] = "a";
  Run(rmReplaceText);
  const std::map<std::string, std::string> after = folder_.Files();
  EXPECT_EQ(after.size(), 2u);
  EXPECT_EQ(after.count("b.txt"), 1u);
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 1 个文件被改名!"});
}

TEST_F(RenameRequestTest, AskingStatesEachModeAndNoEndsWithoutAMessage) {
  Add({"a.txt", "b.txt"});
  window_.answer_yes = false;
  window_.fields = {{ifPrefix, "P%s"}, {ifSuffix, "_S"}, {ifFindText, "F"}, {ifReplaceText, "R"}};
  const std::string first = "目录 " + folder_.path() + " 共有 *.txt 文件 2 个\r\n";
  const std::vector<std::pair<TRenameMode, std::string>> expected = {
      {rmSerialNumber, first + "都改名为 p%s****.txt 吗?"},
      {rmAddSuffix, first + "都添加后缀 _s 吗?"},
      {rmReplaceText, first + "把这些文件名中的 f 都替换为 r 吗?"}};
  for (const auto& [mode, question] : expected) {
    window_.questions.clear();
    window_.events.clear();
    window_.messages.clear();
    Run(mode);
    EXPECT_EQ(window_.questions, std::vector<std::string>{question});
    EXPECT_TRUE(window_.messages.empty());
    EXPECT_EQ(window_.events.front(), "show");
    EXPECT_EQ(window_.events.back(), "hide");
  }
  EXPECT_EQ(folder_.Files(), before_);
}

TEST_F(RenameRequestTest, AnEmptyBatchIsStatedAndReportedAsZero) {
  Add({"a.jpg"});
  Run(rmSerialNumber);
  EXPECT_EQ(window_.status_texts, (std::vector<std::string>{"搜索...", "共0个"}));
  EXPECT_EQ(window_.questions.size(), 1u);
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 0 个文件被改名!"});
}

TEST_F(RenameRequestTest, AWindowThatThrowsStillHidesTheLabel) {
  Add({"a.txt", "b.txt", "c.txt"});
  for (const int throw_at : {1, 6}) {  // during the listing, then during the run
    FakeWindow window;
    window.selected = rmAddSuffix;
    window.fields = {{ifFolder, folder_.path()},
                     {ifExtension, ".txt"},
                     {ifSuffix, "_x" + std::to_string(throw_at)}};
    window.on_pump = [&window, throw_at] {
      if (window.pumps == throw_at) throw std::runtime_error("window gone");
    };
    EXPECT_THROW(RunRenameRequest(window, file_system_, texts_, cp_), std::runtime_error);
    EXPECT_FALSE(window.status_visible);
    EXPECT_EQ(window.events.back(), "hide");
    EXPECT_TRUE(window.messages.empty());
  }
}

TEST_F(RenameRequestTest, RenamesInTheBatchFolderWhateverTheCurrentDirectory) {
  Add({"a.txt"});
  TempFolder elsewhere;
  elsewhere.AddFile("a.txt", "a file in another folder");
  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
  window_.fields[ifSuffix] = "_new";
  Run(rmAddSuffix);
  ASSERT_EQ(chdir(saved), 0);
  EXPECT_EQ(Names(folder_.Files()), std::vector<std::string>{"a_new.txt"});
  EXPECT_EQ(elsewhere.Files(),
            (std::map<std::string, std::string>{{"a.txt", "a file in another folder"}}));
}

TEST_F(RenameRequestTest, AFileThatAlreadyHasItsNewNameIsNotCounted) {
  Add({"1.txt"});
  Run(rmSerialNumber);
  EXPECT_EQ(Names(folder_.Files()), std::vector<std::string>{"1.txt"});
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 0 个文件被改名!"});
}

TEST_F(RenameRequestTest, Gbk_DistinctCharactersDoNotMatchAndTextsAreConverted) {
  cp_ = TCodePage::cpGbk;
  texts_ = TTexts([](std::string_view utf8) { return FromUtf8(utf8, TCodePage::cpGbk); });
  const std::string ni = "\xC4\xE3";  // 你
  const std::string na = "\xC4\xC3";  // 拿, which byte-wise folding takes for 你
  Add({ni + "x.txt", na + "x.txt"});
  window_.fields[ifPrefix] = ni;
  const std::vector<std::string> order = BatchOrder(folder_.path(), ".txt");
  Run(rmSerialNumber);
  const auto place = std::find(order.begin(), order.end(), na + "x.txt") - order.begin() + 1;
  EXPECT_EQ(folder_.Files(), (std::map<std::string, std::string>{
                                 {ni + "x.txt", ni + "x.txt"},
                                 {ni + std::to_string(place) + ".txt", na + "x.txt"}}));
  EXPECT_EQ(window_.captions,
            std::vector<std::string>{"\xC8\xB7\xC8\xCF\xC2\xF0\xA3\xBF"});  // 确认吗？
  EXPECT_EQ(window_.messages,
            std::vector<std::string>{FromUtf8("已经完成，共 1 个文件被改名!", cp_)});
}

}  // namespace
}  // namespace tovrel
