// The rename request against a file system in memory: what it asks of the file system,
// in which order, and what it tells the window. Real folders are the platform tests' part.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "rename/RenameRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/FakeWindow.h"

namespace tovrel {
namespace {

using testing::FakeFileSystem;
using testing::FakeWindow;

const std::string& kFolder = testing::kFakeFolder;

std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& [name, content] : files) names.push_back(name);
  return names;
}

class RenameRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { file_system_.folders[kFolder]; }

  // Whatever the test: every rename the request asks for names a listed file and gives it
  // a plain name in the folder. The fake would carry out any other; a kernel might not.
  void TearDown() override {
    for (const std::string& rename : file_system_.Renames()) {
      const std::string new_name = rename.substr(rename.find(" -> ") + 4);
      EXPECT_TRUE(!new_name.empty() && new_name != "." && new_name != ".." &&
                  new_name.find('/') == std::string::npos &&
                  new_name.find('\0') == std::string::npos)
          << "asked for " << rename;
    }
  }

  void Add(const std::vector<std::string>& names) { file_system_.AddFiles(kFolder, names); }
  std::map<std::string, std::string> Files() const { return file_system_.Files(kFolder); }

  void Run(std::optional<TRenameMode> mode, const std::string& extension = ".txt") {
    window_.selected = mode;
    window_.fields[riFolder] = kFolder;
    window_.fields[riExtension] = extension;
    RunRenameRequest(window_, file_system_, texts_, cp_);
  }

  // The status texts after the count, one per name that got progress.
  std::vector<std::string> ProgressTexts() const {
    return std::vector<std::string>(
        window_.status_texts.begin() +
            std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(window_.status_texts.size())),
        window_.status_texts.end());
  }

  FakeFileSystem file_system_;
  FakeWindow window_;
  TTexts texts_;
  TCodePage cp_ = TCodePage::cpUtf8;
};

const char* const kNotHeld = "输入的文字中有当前字符集无法表示的字符，文件名里不能使用";

struct CheckCase {
  const char* what;
  std::optional<TRenameMode> mode;
  std::string folder;  // "@" stands for the batch folder, "@file" for a file in it
  std::string extension;
  // Empty for a typed text that the code page cannot hold.
  std::optional<std::string> suffix;
  std::optional<std::string> find_text;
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
  window_.fields[riFolder] = c.folder == "@"       ? kFolder
                             : c.folder == "@file" ? kFolder + "a.txt"
                                                   : c.folder;
  window_.fields[riExtension] = c.extension;
  window_.fields[riSuffix] = c.suffix;
  window_.fields[riFindText] = c.find_text;
  RunRenameRequest(window_, file_system_, texts_, cp_);
  EXPECT_EQ(window_.messages, std::vector<std::string>{c.expected_message}) << c.what;
  EXPECT_EQ(window_.events, std::vector<std::string>{"message"}) << c.what;
  // Nothing but the directory test, if that.
  for (const std::string& call : file_system_.calls) {
    EXPECT_EQ(call.rfind("IsDirectory ", 0), 0u) << c.what << ": " << call;
  }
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
                  "必须设置要查找的内容"},
        CheckCase{"a typed suffix the code page cannot hold", rmAddSuffix, "@", ".txt",
                  std::nullopt, "", kNotHeld},
        CheckCase{"a find text the code page cannot hold", rmReplaceText, "@", ".txt", "x",
                  std::nullopt, kNotHeld},
        CheckCase{"such a text is told before the extension's check", rmAddSuffix, "@", ".c",
                  std::nullopt, "", kNotHeld},
        CheckCase{"such a text in a field the mode does not read is no matter", rmAddSuffix, "@",
                  ".c", "_x", std::nullopt, "扩展名不存在"},
        CheckCase{"a missing mode is told first", std::nullopt, "@", ".txt", std::nullopt,
                  std::nullopt, "请选择改名类型"}),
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
    FakeFileSystem file_system;
    // Delivered last to first; the batch goes in name order, dsc000 first.
    std::vector<std::string> names;
    for (int i = count - 1; i >= 0; --i) {
      const std::string number = std::to_string(i);
      names.push_back("dsc" + std::string(3 - number.size(), '0') + number + ".jpg");
    }
    file_system.AddFiles(kFolder, names);
    file_system.AddFiles(kFolder, {"decoy.txt"});
    FakeWindow window;
    window.selected = rmSerialNumber;
    window.fields = {{riFolder, kFolder}, {riExtension, ".jpg"}, {riPrefix, " IMG_ "}};
    RunRenameRequest(window, file_system, texts_, cp_);

    const std::string n = std::to_string(count);
    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(window.questions[0],
              "目录 " + kFolder + " 共有 *.jpg 文件 " + n + " 个\r\n都改名为 img_****.jpg 吗?");
    EXPECT_EQ(window.captions[0], "确认吗？");
    EXPECT_EQ(window.status_texts[1], "共" + n + "个");
    EXPECT_EQ(window.status_texts.back(), n + "/" + n);
    EXPECT_EQ(window.messages, std::vector<std::string>{"已经完成，共 " + n + " 个文件被改名!"});
    std::map<std::string, std::string> expected = {{"decoy.txt", "decoy.txt"}};
    const std::size_t width = n.size();
    for (int i = 0; i < count; ++i) {
      std::string number = std::to_string(i + 1);
      number.insert(0, width - number.size(), '0');
      std::string old_number = std::to_string(i);
      expected["img_" + number + ".jpg"] =
          "dsc" + std::string(3 - old_number.size(), '0') + old_number + ".jpg";
    }
    EXPECT_EQ(file_system.Files(kFolder), expected) << count << " files";
    EXPECT_FALSE(window.status_visible);
  }
}

TEST_F(RenameRequestTest, Serial_NumbersInNameOrderCapitalExtensionsIncluded) {
  Add({"dsc_0010.jpg", "DSC_0002.JPG", "dsc_0001.jpg", "Dsc_0003.Jpg", "notes.txt"});
  file_system_.AddFolder(kFolder, "album.jpg");
  window_.fields[riPrefix] = "img_";
  Run(rmSerialNumber, ".jpg");
  ASSERT_EQ(window_.questions.size(), 1u);
  EXPECT_EQ(window_.questions[0],
            "目录 " + kFolder + " 共有 *.jpg 文件 4 个\r\n都改名为 img_****.jpg 吗?");
  const std::map<std::string, std::string> expected = {{"img_1.jpg", "dsc_0001.jpg"},
                                                       {"img_2.jpg", "DSC_0002.JPG"},
                                                       {"img_3.jpg", "Dsc_0003.Jpg"},
                                                       {"img_4.jpg", "dsc_0010.jpg"},
                                                       {"notes.txt", "notes.txt"}};
  EXPECT_EQ(Files(), expected);
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 4 个文件被改名!"});
}

TEST_F(RenameRequestTest, Serial_SkipsNamesThatBeginWithThePrefixAndKeepsTheirNumbers) {
  Add({"y.txt", "IMG_0001.txt", "x.txt", "img7.txt", "img9.jpg"});
  window_.fields[riPrefix] = "IMG";
  Run(rmSerialNumber);
  // In name order: IMG_0001 (1), img7 (2), x (3), y (4).
  const std::map<std::string, std::string> expected = {{"IMG_0001.txt", "IMG_0001.txt"},
                                                       {"img7.txt", "img7.txt"},
                                                       {"img3.txt", "x.txt"},
                                                       {"img4.txt", "y.txt"},
                                                       {"img9.jpg", "img9.jpg"}};
  EXPECT_EQ(Files(), expected);
  EXPECT_EQ(ProgressTexts(), (std::vector<std::string>{"1/4", "2/4", "3/4", "4/4"}));
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 2 个文件被改名!"});
}

TEST_F(RenameRequestTest, Serial_ATargetThatExistsIsLeftAloneAndNotCounted) {
  Add({"img3.txt", "b.txt", "img1.txt", "z.txt", "img2.txt"});
  window_.fields[riPrefix] = "img";
  Run(rmSerialNumber);
  // In name order b (1) wants img1.txt, which is taken and never replaced; z (5) is free.
  EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"b.txt", "b.txt"},
                                                         {"img1.txt", "img1.txt"},
                                                         {"img2.txt", "img2.txt"},
                                                         {"img3.txt", "img3.txt"},
                                                         {"img5.txt", "z.txt"}}));
  EXPECT_EQ(file_system_.Renames(),
            (std::vector<std::string>{"b.txt -> img1.txt", "z.txt -> img5.txt"}));
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 1 个文件被改名!"});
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
  window_.fields[c.mode == rmAddSuffix ? riSuffix : riFindText] = c.typed_a;
  window_.fields[riReplaceText] = c.typed_b;
  Run(c.mode);
  std::vector<std::string> expected = c.expected_names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(Files()), expected) << c.what;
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
                      ModeCase{"dots in the suffix make a plain name",
                               rmAddSuffix,
                               {"a.txt"},
                               "..",
                               "",
                               {"a...txt"},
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
        ModeCase{"a new name that another listed file has is refused",
                 rmReplaceText,
                 {"xb.txt", "yb.txt"},
                 "xb",
                 "yb",
                 {"yb.txt", "xb.txt"},
                 0,
                 2},
        ModeCase{"two files onto one name: the second is refused",
                 rmReplaceText,
                 {"ab.txt", "aab.txt"},
                 "a",
                 "",
                 {"b.txt", "ab.txt"},
                 1,
                 2},
        ModeCase{"a replacement making '.' is refused",
                 rmReplaceText,
                 {"a.txt"},
                 "a.txt",
                 ".",
                 {"a.txt"},
                 0,
                 1},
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

TEST_F(RenameRequestTest, AskingStatesEachModeAndNoEndsWithoutAMessage) {
  Add({"a.txt", "b.txt"});
  window_.answer_yes = false;
  window_.fields = {{riPrefix, "P%s"}, {riSuffix, "_S"}, {riFindText, "F"}, {riReplaceText, "R"}};
  const std::string first = "目录 " + kFolder + " 共有 *.txt 文件 2 个\r\n";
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
  EXPECT_TRUE(file_system_.Renames().empty());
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
    window.fields = {
        {riFolder, kFolder}, {riExtension, ".txt"}, {riSuffix, "_x" + std::to_string(throw_at)}};
    window.on_pump = [&window, throw_at] {
      if (window.pumps == throw_at) throw std::runtime_error("window gone");
    };
    EXPECT_THROW(RunRenameRequest(window, file_system_, texts_, cp_), std::runtime_error);
    EXPECT_FALSE(window.status_visible);
    EXPECT_EQ(window.events.back(), "hide");
    EXPECT_TRUE(window.messages.empty());
  }
}

TEST_F(RenameRequestTest, ListsAndRenamesInTheOneFolderItOpened) {
  window_.fields[riSuffix] = "_new";
  // The question's details, opened, look at the new names in the same folder.
  for (const bool opened : {true, false}) {
    SCOPED_TRACE(opened ? "details opened" : "details not opened");
    file_system_.folders.clear();
    file_system_.calls.clear();
    Add({"a.txt", "b.txt"});
    window_.open_details = opened;
    Run(rmAddSuffix);
    std::vector<std::string> expected = {"IsDirectory " + kFolder, "OpenFolder " + kFolder};
    if (opened) expected.insert(expected.end(), {"Holds a_new.txt", "Holds b_new.txt"});
    expected.insert(expected.end(),
                    {"Rename a.txt -> a_new.txt", "Rename b.txt -> b_new.txt", "FinishRenames"});
    EXPECT_EQ(file_system_.calls, expected);
    EXPECT_EQ(window_.details.back().empty(), !opened);
  }
}

TEST_F(RenameRequestTest, AFolderThatCannotBeReadIsSaidToBeSoAndNothingIsAsked) {
  for (const bool opens : {false, true}) {
    window_ = testing::FakeWindow();
    window_.fields[riSuffix] = "_new";
    window_.selected = rmAddSuffix;
    // The directory test passes; the listing adds the separator.
    window_.fields[riFolder] = testing::kFakeFolderBare;
    window_.fields[riExtension] = ".txt";
    file_system_ = testing::FakeFileSystem();
    file_system_.folders[testing::kFakeFolderBare];
    if (opens) {
      // It opens, but reading it fails halfway.
      Add({"a.txt"});
      file_system_.read_fails = true;
    }
    RunRenameRequest(window_, file_system_, texts_, cp_);
    EXPECT_EQ(window_.messages, std::vector<std::string>{"无法读取目录 " + testing::kFakeFolder})
        << opens;
    EXPECT_TRUE(window_.questions.empty()) << opens;
    EXPECT_TRUE(file_system_.Renames().empty()) << opens;
    EXPECT_FALSE(window_.status_visible) << opens;
  }
}

TEST_F(RenameRequestTest, RenamesTheFileSystemTakesBackAfterTheBatchAreNotCounted) {
  Add({"A.txt", "B.txt"});
  window_.fields[riFindText] = "a";
  window_.fields[riReplaceText] = "c";
  file_system_.unconfirmed = {"c.txt"};
  Run(rmReplaceText);
  EXPECT_EQ(file_system_.calls.back(), "FinishRenames");
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 0 个文件被改名!"});
}

TEST_F(RenameRequestTest, AFileThatAlreadyHasItsNewNameIsNotCounted) {
  Add({"1.txt"});
  Run(rmSerialNumber);
  EXPECT_EQ(Names(Files()), std::vector<std::string>{"1.txt"});
  EXPECT_TRUE(file_system_.Renames().empty());
  EXPECT_EQ(window_.messages, std::vector<std::string>{"已经完成，共 0 个文件被改名!"});
}

TEST_F(RenameRequestTest, Gbk_DistinctCharactersDoNotMatchAndTextsAreConverted) {
  cp_ = TCodePage::cpGbk;
  // The program's texts as a GBK locale has them (what glibc's iconv gives).
  const std::string gbk_caption = "\xC8\xB7\xC8\xCF\xC2\xF0\xA3\xBF";  // 确认吗？
  const std::string gbk_done = "\xD2\xD1\xBE\xAD\xCD\xEA\xB3\xC9\xA3\xAC\xB9\xB2 ";
  const std::string gbk_renamed = " \xB8\xF6\xCE\xC4\xBC\xFE\xB1\xBB\xB8\xC4\xC3\xFB!";
  texts_ = TTexts([&](std::string_view utf8) {
    if (utf8 == "确认吗？") return gbk_caption;
    if (utf8 == "已经完成，共 ") return gbk_done;
    if (utf8 == " 个文件被改名!") return gbk_renamed;
    return std::string(utf8);
  });
  const std::string ni = "\xC4\xE3";  // 你
  const std::string na = "\xC4\xC3";  // 拿, which byte-wise folding takes for 你
  Add({ni + "x.txt", na + "x.txt"});
  window_.fields[riPrefix] = ni;
  Run(rmSerialNumber);
  // 拿 (C4 C3) comes before 你 (C4 E3) in name order.
  EXPECT_EQ(Files(), (std::map<std::string, std::string>{{ni + "x.txt", ni + "x.txt"},
                                                         {ni + "1.txt", na + "x.txt"}}));
  EXPECT_EQ(window_.captions, std::vector<std::string>{gbk_caption});
  EXPECT_EQ(window_.messages, std::vector<std::string>{gbk_done + "1" + gbk_renamed});
}

}  // namespace
}  // namespace tovrel
