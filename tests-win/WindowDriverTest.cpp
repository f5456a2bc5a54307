// Drives the real tovrel.exe from a second program under the same wineserver: finds its
// window, types into its fields, presses its buttons, answers its boxes and browses through
// its open-file dialog, then checks the folder on disk.

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <ostream>
#include <string>
#include <vector>

#include "app-win/ControlIds.h"
#include "tests-win/WindowDriverSupport.h"
#include "tests-win/support/WinTempFolder.h"

namespace tovrel::driver {
namespace {

std::string g_exe;  // the program under test, as a Windows path

// The caption of the program's information boxes: its file's name without folder and
// extension, every letter after the first lower-cased.
std::string ApplicationTitle() {
  std::string name = g_exe.substr(g_exe.find_last_of("\\:") + 1);
  name = name.substr(0, name.find('.'));
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] + 32);
  }
  return name;
}

using Names = std::vector<std::string>;

Names AnsiNames(const std::vector<const char*>& utf8) {
  Names names;
  for (const char* each : utf8) names.push_back(Ansi(each));
  std::sort(names.begin(), names.end());
  return names;
}

// The names of the files in `folder`, sorted by their bytes.
Names FileNames(const testing::WinTempFolder& folder) {
  Names names;
  for (const auto& [name, content] : folder.Files()) names.push_back(name);
  return names;
}

bool Visible(HWND window) {
  return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Moves the mouse pointer to a point of the screen, as a mouse would: the window under it
// sees the move.
void MovePointer(int x, int y) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

// The whole content of a file; empty when there is none.
std::string ReadFile(const std::string& path) {
  std::string content;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
      content.append(buffer, n);
    }
    std::fclose(file);
  }
  return content;
}

bool Checked(HWND button) {
  DWORD_PTR state = 0;
  SendMessageTimeoutA(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
  return state == BST_CHECKED;
}

class WindowDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = std::make_unique<Program>(Wide(g_exe), L"C:\\");
    ASSERT_TRUE(program_->Started()) << "the main window did not open";
    // An ordinary folder passes the start-up check: no warning box.
    EXPECT_FALSE(program_->AnyBoxOpen());
  }

  void TearDown() override {
    if (program_->Started() && IsWindow(program_->Window())) {
      EXPECT_FALSE(program_->AnyBoxOpen()) << "a box was left open";
      PostMessageA(program_->Window(), WM_CLOSE, 0, 0);
      EXPECT_EQ(program_->WaitForExit(), 0);
    }
  }

  HWND Control(int control) const { return program_->Control(control); }

  // Presses Rename and returns the box that opens with the application title as caption,
  // or the question.
  HWND Rename(const std::string& caption) {
    Click(Control(kRenameButton));
    return program_->WaitForBox(caption);
  }

  // Presses a box's button and waits for the box to close.
  static bool Answer(HWND box, int button) {
    Click(GetDlgItem(box, button));
    return WaitFor([box] { return !IsWindow(box) || !IsWindowVisible(box); });
  }

  // Makes files f0.txt, f1.txt, ..., chooses f0.txt, asks to add the suffix "_x" to them
  // all, and returns the question.
  HWND AskToAddSuffix(int files) {
    for (int i = 0; i < files; ++i) folder_.AddFile("f" + std::to_string(i) + ".txt");
    if (!program_->Browse(folder_.path() + "f0.txt")) return nullptr;
    Click(Control(kSuffixRadio));
    Type(Control(kSuffixField), "_x");
    return Rename(Ansi("确认吗？"));
  }

  // A batch folder whose name has capitals and small letters.
  testing::WinTempFolder folder_{"Driver-Batch"};
  std::unique_ptr<Program> program_;
};

// The window's layout: every control at its designed rectangle with its caption, the
// window at its designed place.
TEST_F(WindowDriverTest, Layout_EveryControlAtItsDesignedRectangle) {
  HWND window = program_->Window();
  EXPECT_EQ(TextOf(window), Ansi("Tovrel -- 批量改名软件"));
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 708);
  EXPECT_EQ(outer.top, 314);
  EXPECT_EQ(outer.bottom - outer.top, 394);
  // Wider only where this system's fonts make a label wider than designed.
  EXPECT_GE(outer.right - outer.left, 270);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0) << "the layout does not fit its window";

  struct Row {
    int control;
    const char* window_class;
    RECT rect;
    const char* caption;
  };
  const Row rows[] = {
      {kSampleLabel, "Static", {8, 13, 32, 25}, "例子"},
      {kSampleField, "Edit", {49, 9, 207, 29}, ""},
      {kBrowseButton, "Button", {211, 8, 249, 31}, "浏览"},
      {kFolderLabel, "Static", {8, 42, 32, 54}, "目录"},
      {kFolderField, "Edit", {49, 39, 249, 59}, ""},
      {kExtensionLabel, "Static", {8, 72, 44, 84}, "扩展名"},
      {kExtensionField, "Edit", {49, 69, 249, 89}, ""},
      {kModeHeading,
       "Static",
       {8, 112, 244, 126},
       "---------------------请选择改名类型-----------------"},
      {kSerialRadio, "Button", {8, 138, 145, 155}, "修改成流水号"},
      {kPrefixLabel, "Static", {9, 159, 33, 171}, "前缀"},
      {kPrefixField, "Edit", {41, 155, 249, 175}, ""},
      {kSuffixRadio, "Button", {8, 192, 177, 209}, "添加后缀"},
      {kSuffixLabel, "Static", {9, 213, 33, 225}, "后缀"},
      {kSuffixField, "Edit", {41, 209, 249, 229}, ""},
      {kReplaceRadio, "Button", {8, 248, 161, 265}, "替换文件中的部分内容"},
      {kFindLabel, "Static", {8, 272, 80, 284}, "把文件名中的"},
      {kFindField, "Edit", {88, 267, 249, 287}, ""},
      {kReplaceLabel, "Static", {8, 296, 68, 308}, "统一替换为"},
      {kReplaceField, "Edit", {88, 293, 249, 313}, ""},
      {kStatusLabel, "Static", {8, 343, 50, 355}, "statusLabel"},
      {kRenameButton, "Button", {88, 333, 163, 358}, "批量改名"},
      {kHomepageLink, "Static", {177, 344, 261, 356}, " Quorvane导购网 "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    HWND control = Control(row.control);
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(ClassOf(control).c_str(), row.window_class);
    EXPECT_EQ(TextOf(control), Ansi(row.caption));
    const RECT rect = RectInParent(control);
    EXPECT_EQ(rect.left, row.rect.left);
    EXPECT_EQ(rect.top, row.rect.top);
    // Labels are as large as their captions in this system's fonts.
    if (ClassOf(control) != "Static") {
      EXPECT_EQ(rect.right, row.rect.right);
      EXPECT_EQ(rect.bottom, row.rect.bottom);
    }
  }
  // Only statusLabel starts hidden; the sample, folder and extension fields are read-only.
  for (const Row& row : rows) EXPECT_EQ(Visible(Control(row.control)), row.control != kStatusLabel);
  for (int field : {kSampleField, kFolderField, kExtensionField}) {
    EXPECT_NE(GetWindowLongA(Control(field), GWL_STYLE) & ES_READONLY, 0);
  }
  for (int field : {kPrefixField, kSuffixField, kFindField, kReplaceField}) {
    EXPECT_EQ(GetWindowLongA(Control(field), GWL_STYLE) & ES_READONLY, 0);
  }
}

// Tab goes round the tab stops in the layout's order; while no mode is selected the first
// mode button is the group's stop, without being selected by the focus; the arrow keys
// select the modes round the group, and then the selected one is the stop.
TEST_F(WindowDriverTest, Keyboard_TabOrderAndModeGroup) {
  ASSERT_TRUE(WaitFor([&] { return program_->Focus() == Control(kSampleField); }))
      << "the focus does not start in the sample field";
  const auto tab_round = [&](const std::vector<int>& expected) {
    for (int control : expected) {
      PressKey(program_->Focus(), VK_TAB);
      EXPECT_TRUE(WaitFor([&] { return program_->Focus() == Control(control); }, 3))
          << "Tab did not reach control " << control;
    }
  };
  tab_round({kRenameButton, kPrefixField, kBrowseButton, kSerialRadio, kSuffixField, kFindField,
             kReplaceField, kSampleField});
  for (int radio : {kSerialRadio, kSuffixRadio, kReplaceRadio})
    EXPECT_FALSE(Checked(Control(radio)));

  tab_round({kRenameButton, kPrefixField, kBrowseButton, kSerialRadio});
  struct Step {
    WPARAM key;
    int selected;
  };
  for (const Step step : {Step{VK_DOWN, kSuffixRadio}, Step{VK_RIGHT, kReplaceRadio},
                          Step{VK_DOWN, kSerialRadio}, Step{VK_UP, kReplaceRadio}}) {
    PressKey(program_->Focus(), step.key);
    EXPECT_TRUE(WaitFor([&] { return program_->Focus() == Control(step.selected); }, 3));
    for (int radio : {kSerialRadio, kSuffixRadio, kReplaceRadio}) {
      EXPECT_EQ(Checked(Control(radio)), radio == step.selected);
    }
  }
  // replaceRadio selected: it is the group's stop, after suffixField.
  tab_round({kFindField, kReplaceField, kSampleField, kRenameButton, kPrefixField, kBrowseButton,
             kSuffixField, kReplaceRadio});

  // Enter presses the focused button: Rename, with nothing browsed, finds no folder.
  tab_round({kFindField, kReplaceField, kSampleField, kRenameButton});
  PressKey(Control(kRenameButton), VK_RETURN);
  HWND box = program_->WaitForBox(ApplicationTitle());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), Ansi("目录不存在"));
  EXPECT_TRUE(Answer(box, IDOK));
}

// A mouse resting on the sample field shows its hint.
TEST_F(WindowDriverTest, Hint_ShownOverTheSampleField) {
  RECT field;
  GetWindowRect(Control(kSampleField), &field);
  std::string hint;
  EXPECT_TRUE(WaitFor(
      [&] {
        // The pointer moves as the mouse moves it, and comes to rest in the field.
        MovePointer((field.left + field.right) / 2, (field.top + field.bottom) / 2);
        for (HWND tip : TopLevelWindows(program_->ProcessId(), "tooltips_class32")) {
          hint = TextOf(tip);
        }
        return !hint.empty();
      },
      5));
  EXPECT_EQ(hint, Ansi("选择其中一个要改名的文件"));
  MovePointer(0, 0);
}

// Browsing fills the sample field with the exact path, the folder field with its folder as
// chosen and the extension field with its lower-cased extension; the next browse step
// opens where the last chosen file is, with its name in the file-name box; a cancelled one
// changes nothing.
TEST_F(WindowDriverTest, Browse_FillsTheFieldsAndOpensWithTheLastChoice) {
  folder_.AddFile("IMG_0001.JPG");
  folder_.AddFile(Ansi("报告.2012.Doc"));
  const std::string first = folder_.path() + "IMG_0001.JPG";
  ASSERT_TRUE(program_->Browse(first));
  EXPECT_EQ(TextOf(Control(kSampleField)), first);
  EXPECT_EQ(TextOf(Control(kFolderField)), folder_.path());
  EXPECT_EQ(TextOf(Control(kExtensionField)), ".jpg");

  const std::string second = folder_.path() + Ansi("报告.2012.Doc");
  ASSERT_TRUE(program_->Browse(second));
  EXPECT_EQ(TextOf(Control(kSampleField)), second);
  EXPECT_EQ(TextOf(Control(kExtensionField)), ".doc");

  Click(Control(kBrowseButton));
  HWND dialog = program_->WaitForOpenDialog();
  ASSERT_NE(dialog, nullptr);
  // The filter's one entry reads "*.*".
  EXPECT_EQ(TextOf(GetDlgItem(dialog, 0x470)), "*.*");
  EXPECT_EQ(TextOf(GetDlgItem(dialog, 0x47C)), Ansi("报告.2012.Doc"));
  Click(GetDlgItem(dialog, IDCANCEL));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_EQ(TextOf(Control(kSampleField)), second);
  EXPECT_EQ(TextOf(Control(kFolderField)), folder_.path());
  EXPECT_EQ(TextOf(Control(kExtensionField)), ".doc");

  // Open, as the dialog came up, chooses the last file again.
  Click(Control(kBrowseButton));
  dialog = program_->WaitForOpenDialog();
  ASSERT_NE(dialog, nullptr);
  Click(GetDlgItem(dialog, IDOK));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_EQ(TextOf(Control(kSampleField)), second);
}

// A request that fails a check shows its message with the application title as caption,
// touches no file and leaves the status label hidden; Enter and Esc both close the box.
struct CheckCase {
  const char* what;
  const char* sample;  // browsed before Rename; null: nothing browsed
  int mode;            // the radio button selected; -1: none
  const char* suffix;
  const char* find_text;
  bool remove_folder;  // the folder is removed after the browse step
  const char* message;
};

class CheckTest : public WindowDriverTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckTest, ShowsItsMessageAndChangesNothing) {
  const CheckCase& check = GetParam();
  folder_.AddFile("a.txt");
  folder_.AddFile("a.c");
  folder_.AddFile("readme");
  if (check.sample != nullptr) {
    ASSERT_TRUE(program_->Browse(folder_.path() + check.sample));
  }
  if (check.mode >= 0) Click(Control(check.mode));
  Type(Control(kSuffixField), check.suffix);
  Type(Control(kFindField), check.find_text);
  if (check.remove_folder) testing::RemoveTree(folder_.path());
  const Names before = FileNames(folder_);

  HWND box = Rename(ApplicationTitle());
  ASSERT_NE(box, nullptr) << "no box with the caption " << ApplicationTitle();
  EXPECT_EQ(BoxText(box), Ansi(check.message));
  EXPECT_FALSE(Visible(Control(kStatusLabel)));
  // The information message stands in the middle of the screen's work area.
  RECT placed;
  RECT work;
  GetWindowRect(box, &placed);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR((placed.left + placed.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((placed.top + placed.bottom) / 2, (work.top + work.bottom) / 2, 1);
  // Half the cases close it with Enter, the other half with Esc.
  PressKey(GetDlgItem(box, IDOK), check.mode == kSuffixRadio ? VK_ESCAPE : VK_RETURN);
  EXPECT_TRUE(WaitFor([box] { return !IsWindow(box); }));
  EXPECT_EQ(FileNames(folder_), before);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CheckTest,
    ::testing::Values(
        CheckCase{"no mode", "a.txt", -1, "", "", false, "请选择改名类型"},
        CheckCase{"nothing browsed", nullptr, kSerialRadio, "", "", false, "目录不存在"},
        CheckCase{"folder gone", "a.txt", kSerialRadio, "", "", true, "目录不存在"},
        CheckCase{"no extension", "readme", kSerialRadio, "", "", false, "扩展名不存在"},
        CheckCase{"two-byte extension", "a.c", kReplaceRadio, "", "x", false, "扩展名不存在"},
        CheckCase{"suffix of spaces", "a.txt", kSuffixRadio, "   ", "", false, "必须设置后缀"},
        CheckCase{"no find text", "a.txt", kReplaceRadio, "", " ", false, "必须设置要查找的内容"}),
    [](const ::testing::TestParamInfo<CheckCase>& param) {
      std::string name = param.param.what;
      for (char& c : name) c = c == ' ' || c == '-' ? '_' : c;
      return name;
    });

// UTF-8 as UTF-16, for the command line, which the program reads in UTF-16.
std::wstring Utf16(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), size)));
  return wide;
}

// The file: URI of the folder `folder` (a Windows path ending in '\'), every byte of its
// UTF-8 outside the unreserved ASCII characters escaped.
std::wstring FolderUri(const std::wstring& folder) {
  const int wide_size = static_cast<int>(folder.size());
  std::string utf8(folder.size() * 4, '\0');
  utf8.resize(static_cast<std::size_t>(
      WideCharToMultiByte(CP_UTF8, 0, folder.data(), wide_size, utf8.data(),
                          static_cast<int>(utf8.size()), nullptr, nullptr)));
  std::wstring uri = L"file:///";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      uri += L'/';
    } else if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~' ||
               c == ':') {
      uri += static_cast<wchar_t>(c);
    } else {
      wchar_t escape[4];
      swprintf(escape, 4, L"%%%02X", byte);
      uri += escape;
    }
  }
  return uri;
}

// A file handed over on the command line, as Explorer's "Open with" and "Send to" pass it, or
// as a file: URI, is chosen as a browsed one is; anything else is ignored. The program is
// started in C:\ or, for a relative path, in the test folder, which holds every file of the
// table.
struct CommandLineCase {
  const char* what;
  const char* arguments;  // UTF-8; {F} stands for the test folder's path, {U} for its URI
  bool in_folder;         // started in the test folder
  const char* sample;     // the name below the test folder that is chosen; null: none
  const char* folder;     // the folder field, below the test folder
  const char* extension;
  const char* message;  // the box that opens; null: none
};

// A failure names its row.
void PrintTo(const CommandLineCase& row, std::ostream* out) {
  *out << row.what;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {
 protected:
  // Starts the program with `arguments` ({F} and {U} filled in) and waits until it has
  // taken what they name: a character typed into the prefix field is handled after it.
  void Start(const std::string& arguments, bool in_folder) {
    const std::wstring folder = Wide(folder_.path());
    std::wstring command_line = Utf16(arguments);
    for (const auto& [token, value] : {std::pair{std::wstring(L"{F}"), folder},
                                       std::pair{std::wstring(L"{U}"), FolderUri(folder)}}) {
      for (std::size_t at; (at = command_line.find(token)) != std::wstring::npos;) {
        command_line.replace(at, token.size(), value);
      }
    }
    program_ =
        std::make_unique<Program>(Wide(g_exe), in_folder ? folder : L"C:\\", true, command_line);
    ASSERT_TRUE(program_->Started()) << "the main window did not open";
    HWND prefix = program_->Control(kPrefixField);
    Type(prefix, "z");
    ASSERT_TRUE(WaitFor([&] { return TextOf(prefix) == "z"; }));
    SetTextOf(prefix, "");
  }

  void TearDown() override {
    if (program_ != nullptr && program_->Started() && IsWindow(program_->Window())) {
      EXPECT_FALSE(program_->AnyBoxOpen()) << "a box was left open";
      PostMessageA(program_->Window(), WM_CLOSE, 0, 0);
      EXPECT_EQ(program_->WaitForExit(), 0);
    }
  }

  std::string Field(int control) const { return TextOf(program_->Control(control)); }

  testing::WinTempFolder folder_{"Driver-Given"};
  std::unique_ptr<Program> program_;
};

// A character of Thai, which code page 936 lacks.
constexpr char kThaiKoUtf8[] = "\xE0\xB8\x81";

TEST_P(CommandLineTest, ChoosesTheNamedFileAsBrowsingDoes) {
  const CommandLineCase& row = GetParam();
  folder_.AddFolder("sub");
  for (const char* name : {"photo 1.JPG", "报告.2012.Doc", "sub\\a.txt", "-x.txt", "hidden.txt"}) {
    folder_.AddFile(Ansi(name));
  }
  ASSERT_TRUE(SetFileAttributesA((folder_.path() + "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
  const std::wstring thai_file = Wide(folder_.path()) + Utf16(kThaiKoUtf8) + L".txt";
  const HANDLE thai = CreateFileW(thai_file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(thai, INVALID_HANDLE_VALUE);
  CloseHandle(thai);
  if (std::string(row.arguments).find(kThaiKoUtf8) != std::string::npos &&
      Wide(Ansi(kThaiKoUtf8)) == Utf16(kThaiKoUtf8)) {
    GTEST_SKIP() << "the ANSI code page holds the file's name";
  }

  Start(row.arguments, row.in_folder);
  if (row.message != nullptr) {
    HWND box = program_->WaitForBox(ApplicationTitle());
    ASSERT_NE(box, nullptr) << "no box";
    EXPECT_EQ(BoxText(box), Ansi(row.message));
    Click(GetDlgItem(box, IDOK));
    ASSERT_TRUE(WaitFor([box] { return !IsWindow(box); }));
  }
  EXPECT_FALSE(program_->AnyBoxOpen());
  if (row.sample == nullptr) {
    for (int field : {kSampleField, kFolderField, kExtensionField}) EXPECT_EQ(Field(field), "");
    return;
  }
  EXPECT_EQ(Field(kSampleField), folder_.path() + Ansi(row.sample));
  EXPECT_EQ(Field(kFolderField), folder_.path() + Ansi(row.folder));
  EXPECT_EQ(Field(kExtensionField), row.extension);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"full_path_quoted", "\"{F}photo 1.JPG\"", false, "photo 1.JPG", "", ".jpg",
                        nullptr},
        CommandLineCase{"chinese_name", "\"{F}报告.2012.Doc\"", false, "报告.2012.Doc", "", ".doc",
                        nullptr},
        CommandLineCase{"relative_path", "sub\\a.txt", true, "sub\\a.txt", "sub\\", ".txt",
                        nullptr},
        // Escapes decode to UTF-8, whatever the ANSI code page.
        CommandLineCase{"file_uri", "{U}%E6%8A%A5%E5%91%8A.2012.Doc", false, "报告.2012.Doc", "",
                        ".doc", nullptr},
        CommandLineCase{"file_uri_with_space", "{U}photo%201.JPG", false, "photo 1.JPG", "", ".jpg",
                        nullptr},
        // A toolkit's or an installer's switch is no file, even where a file has its name.
        CommandLineCase{"option_named_as_a_file", "-x.txt", true, nullptr, "", "", nullptr},
        CommandLineCase{"two_files", "\"{F}photo 1.JPG\" \"{F}-x.txt\"", false, nullptr, "", "",
                        nullptr},
        CommandLineCase{"folder", "\"{F}sub\"", false, nullptr, "", "", nullptr},
        CommandLineCase{"missing_file", "\"{F}gone.txt\"", false, nullptr, "", "", nullptr},
        CommandLineCase{"hidden_file", "\"{F}hidden.txt\"", false, nullptr, "", "",
                        "隐藏文件不会被改名，请选择一个不隐藏的文件"},
        CommandLineCase{"name_the_code_page_lacks", "\"{F}\xE0\xB8\x81.txt\"", false, nullptr, "",
                        "", "文件的路径中有当前字符集无法表示的字符，无法选择这个文件"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& param) {
      return std::string(param.param.what);
    });

// The file that the command line names is the batch's sample: its folder is the batch's,
// also when the program was started elsewhere.
TEST_F(CommandLineTest, RenamesTheFolderOfTheGivenFile) {
  for (const char* name : {"f0.txt", "f1.txt", "f2.log"}) folder_.AddFile(name);
  Start("\"{F}f1.txt\"", false);
  ASSERT_EQ(Field(kFolderField), folder_.path());
  Click(program_->Control(kSuffixRadio));
  Type(program_->Control(kSuffixField), "_x");
  Click(program_->Control(kRenameButton));
  HWND question = program_->WaitForBox(Ansi("确认吗？"));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(BoxText(question),
            Ansi("目录 ") + folder_.path() + Ansi(" 共有 *.txt 文件 2 个\r\n都添加后缀 _x 吗?"));
  Click(GetDlgItem(question, IDYES));
  HWND summary = program_->WaitForBox(ApplicationTitle());
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(BoxText(summary), Ansi("已经完成，共 2 个文件被改名!"));
  Click(GetDlgItem(summary, IDOK));
  ASSERT_TRUE(WaitFor([summary] { return !IsWindow(summary); }));
  EXPECT_EQ(FileNames(folder_), AnsiNames({"f0_x.txt", "f1_x.txt", "f2.log"}));
}

// A whole batch: the question states it, Yes renames, and the summary counts the renames;
// the status label shows the count during the question and the last progress during the
// summary.
struct BatchCase {
  const char* what;
  std::vector<const char*> files;
  const char* sample;
  int mode;
  const char* prefix;
  const char* suffix;
  const char* find_text;
  const char* replace_text;
  const char* question;  // the question's second line
  int listed;
  int last_progress;  // the last file with a progress text: a name left alone has none
  int renamed;
  std::vector<const char*> after;
};

class BatchTest : public WindowDriverTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTest, RenamesAndReports) {
  const BatchCase& batch = GetParam();
  for (const char* file : batch.files) folder_.AddFile(Ansi(file));
  ASSERT_TRUE(program_->Browse(folder_.path() + Ansi(batch.sample)));
  Click(Control(batch.mode));
  // Typed character by character, double-byte characters as two WM_CHARs.
  Type(Control(kPrefixField), Ansi(batch.prefix));
  Type(Control(kSuffixField), Ansi(batch.suffix));
  Type(Control(kFindField), Ansi(batch.find_text));
  Type(Control(kReplaceField), Ansi(batch.replace_text));

  HWND question = Rename(Ansi("确认吗？"));
  ASSERT_NE(question, nullptr);
  // The folder as chosen, then the batch; Question_NamesTheFolderAsChosen checks what lies
  // between the two.
  const std::string text = BoxText(question);
  const std::string stated = Ansi(" 共有 *") + TextOf(Control(kExtensionField)) + Ansi(" 文件 ") +
                             std::to_string(batch.listed) + Ansi(" 个\r\n") + Ansi(batch.question);
  EXPECT_EQ(text.substr(0, Ansi("目录 ").size() + folder_.path().size()),
            Ansi("目录 ") + folder_.path());
  EXPECT_TRUE(text.size() >= stated.size() && text.substr(text.size() - stated.size()) == stated)
      << text;
  EXPECT_NE(GetDlgItem(question, IDNO), nullptr);
  // Yes is the default button.
  EXPECT_EQ(GetWindowLongA(GetDlgItem(question, IDYES), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongA(GetDlgItem(question, IDNO), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(GetWindow(question, GW_OWNER), program_->Window());
  EXPECT_TRUE(Visible(Control(kStatusLabel)));
  EXPECT_EQ(TextOf(Control(kStatusLabel)), Ansi("共") + std::to_string(batch.listed) + Ansi("个"));
  ASSERT_TRUE(Answer(question, IDYES));

  HWND summary = program_->WaitForBox(ApplicationTitle());
  ASSERT_NE(summary, nullptr);
  // The count, then each file that the file system refused, with its reason.
  const std::string summary_text = BoxText(summary);
  const std::string count =
      Ansi("已经完成，共 ") + std::to_string(batch.renamed) + Ansi(" 个文件被改名!");
  EXPECT_EQ(summary_text.substr(0, count.size()), count);
  if (summary_text.size() > count.size()) {
    EXPECT_NE(summary_text.find(Ansi("，未改名）")), std::string::npos) << summary_text;
  }
  EXPECT_EQ(TextOf(Control(kStatusLabel)),
            std::to_string(batch.last_progress) + "/" + std::to_string(batch.listed));
  ASSERT_TRUE(Answer(summary, IDOK));
  EXPECT_TRUE(WaitFor([&] { return !Visible(Control(kStatusLabel)); }));
  EXPECT_EQ(FileNames(folder_), AnsiNames(batch.after));
}

INSTANTIATE_TEST_SUITE_P(
    Batches, BatchTest,
    ::testing::Values(
        // Name order, whatever the letter case of the extension; a name that begins with the
        // prefix keeps its name and its number.
        BatchCase{"serial",
                  {"b.JPG", "a.jpg", "C.Jpg", "IMG_7.jpg", "d.txt", "e.jpeg"},
                  "C.Jpg",
                  kSerialRadio,
                  "Img",
                  "",
                  "",
                  "",
                  "都改名为 img****.jpg 吗?",
                  4,
                  4,
                  3,
                  {"img1.jpg", "img2.jpg", "img3.jpg", "IMG_7.jpg", "d.txt", "e.jpeg"}},
        BatchCase{"serial_ten_files",
                  {"f0.txt", "f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt", "f6.txt", "f7.txt",
                   "f8.txt", "f9.txt"},
                  "f0.txt",
                  kSerialRadio,
                  "",
                  "",
                  "",
                  "",
                  "都改名为 ****.txt 吗?",
                  10,
                  10,
                  10,
                  {"01.txt", "02.txt", "03.txt", "04.txt", "05.txt", "06.txt", "07.txt", "08.txt",
                   "09.txt", "10.txt"}},
        BatchCase{"suffix",
                  {"a.b.txt", "photo_BAK1.txt", "c.TXT", "d.log"},
                  "a.b.txt",
                  kSuffixRadio,
                  "",
                  "_Bak",
                  "",
                  "",
                  "都添加后缀 _bak 吗?",
                  3,
                  2,
                  2,
                  {"a.b_bak.txt", "photo_BAK1.txt", "c_bak.TXT", "d.log"}},
        // An existing name is never replaced; a name without the find text is left alone.
        BatchCase{"replace",
                  {"OLD-old.txt", "old.txt", "new.txt", "x.txt"},
                  "x.txt",
                  kReplaceRadio,
                  "",
                  "",
                  "Old",
                  "New",
                  "把这些文件名中的 old 都替换为 new 吗?",
                  4,
                  4,
                  1,
                  {"new-new.txt", "old.txt", "new.txt", "x.txt"}},
        // Typed GBK characters; a replacement that would lead out of the folder is refused.
        BatchCase{"replace_gbk_and_separators",
                  {"你好.txt", "a1.txt"},
                  "a1.txt",
                  kReplaceRadio,
                  "",
                  "",
                  "好",
                  "世",
                  "把这些文件名中的 好 都替换为 世 吗?",
                  2,
                  2,
                  1,
                  {"你世.txt", "a1.txt"}},
        BatchCase{"replace_out_of_the_folder",
                  {"a1.txt", "b1.txt"},
                  "a1.txt",
                  kReplaceRadio,
                  "",
                  "",
                  "1",
                  "..\\z",
                  "把这些文件名中的 1 都替换为 ..\\z 吗?",
                  2,
                  2,
                  0,
                  {"a1.txt", "b1.txt"}}),
    [](const ::testing::TestParamInfo<BatchCase>& param) { return std::string(param.param.what); });

// The question names the folder exactly as the folder field shows it: in its letter case,
// ending in the '\' of the chosen path, with no second separator after it.
TEST_F(WindowDriverTest, Question_NamesTheFolderAsChosen) {
  folder_.AddFile("a.txt");
  ASSERT_TRUE(program_->Browse(folder_.path() + "a.txt"));
  ASSERT_EQ(TextOf(Control(kFolderField)), folder_.path());
  Click(Control(kSerialRadio));
  HWND question = Rename(Ansi("确认吗？"));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(BoxText(question), Ansi("目录 ") + folder_.path() +
                                   Ansi(" 共有 *.txt 文件 1 个\r\n都改名为 ****.txt 吗?"));
  ASSERT_TRUE(Answer(question, IDNO));
}

// No renames nothing, and shows no summary.
TEST_F(WindowDriverTest, Question_NoRenamesNothing) {
  HWND question = AskToAddSuffix(2);
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Answer(question, IDNO));
  EXPECT_TRUE(WaitFor([&] { return !Visible(Control(kStatusLabel)); }));
  EXPECT_FALSE(program_->AnyBoxOpen());
  EXPECT_EQ(FileNames(folder_), AnsiNames({"f0.txt", "f1.txt"}));
}

// Closing the window during a run: the batch goes on to its end, no summary is shown, and
// the program ends.
TEST_F(WindowDriverTest, CloseDuringRun_FinishesTheBatchWithoutSummary) {
  constexpr int kFiles = 400;
  HWND question = AskToAddSuffix(kFiles);
  ASSERT_NE(question, nullptr);
  Click(GetDlgItem(question, IDYES));
  PostMessageA(program_->Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(program_->WaitForExit(30), 0) << "the program did not end after the batch";
  const Names after = FileNames(folder_);
  ASSERT_EQ(after.size(), static_cast<std::size_t>(kFiles));
  for (const std::string& name : after) EXPECT_NE(name.find("_x.txt"), std::string::npos) << name;
}

// The end of the session during a run stops the batch between two files, shows nothing,
// and ends the program; no file is lost.
TEST_F(WindowDriverTest, EndSessionDuringRun_StopsBetweenTwoFiles) {
  constexpr int kFiles = 200;
  HWND question = AskToAddSuffix(kFiles);
  ASSERT_NE(question, nullptr);
  DWORD_PTR may_end = 0;
  ASSERT_TRUE(SendMessageTimeoutA(program_->Window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                  SMTO_ABORTIFHUNG, 5000, &may_end));
  EXPECT_NE(may_end, 0u);
  Click(GetDlgItem(question, IDYES));
  PostMessageA(program_->Window(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(program_->WaitForExit(30), 0);
  const Names after = FileNames(folder_);
  ASSERT_EQ(after.size(), static_cast<std::size_t>(kFiles));
  int renamed = 0;
  for (const std::string& name : after) renamed += name.find("_x.txt") != std::string::npos;
  EXPECT_LT(renamed, kFiles) << "the batch did not stop";
}

// The end of the session while nothing runs ends the program at once.
TEST_F(WindowDriverTest, EndSessionWhenIdle_EndsTheProgram) {
  PostMessageA(program_->Window(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(program_->WaitForExit(), 0);
}

// A click on the link asks the shell to open the maker's web page. For the time of the test
// this program stands in for the browser as the handler of https addresses (Wine reads the
// handlers from the machine's classes only), and writes down the address it is given.
TEST_F(WindowDriverTest, Link_OpensTheWebPage) {
  constexpr char kHandler[] = "Software\\Classes\\https\\shell\\open\\command";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kHandler, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  char saved[1024] = {};
  DWORD saved_size = sizeof saved - 1;
  const bool had_handler =
      RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(saved),
                       &saved_size) == ERROR_SUCCESS;
  std::string original = had_handler ? std::string(saved) : std::string();
  // A run that ended before it could put the handler back left this program in its place.
  if (original.find("--record-url") != std::string::npos) {
    original = "\"C:\\windows\\system32\\winebrowser.exe\" \"%1\"";
  }
  char driver[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, driver, sizeof driver);
  const std::string record = folder_.path() + "url.txt";
  const std::string command =
      "\"" + std::string(driver) + "\" --record-url \"" + record + "\" \"%1\"";
  const auto set_handler = [key](const std::string& value) {
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  };
  set_handler(command);

  HWND link = Control(kHomepageLink);
  EXPECT_NE(GetWindowLongA(link, GWL_STYLE) & SS_NOTIFY, 0);
  PostMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  std::string url;
  const bool opened = WaitFor(
      [&] {
        url = ReadFile(record);
        return !url.empty();
      },
      10);
  if (original.empty()) {
    RegDeleteValueA(key, nullptr);
  } else {
    set_handler(original);
  }
  RegCloseKey(key);
  EXPECT_TRUE(opened) << "the shell was not asked to open an https address";
  EXPECT_EQ(url, TOVREL_HOMEPAGE);
  EXPECT_FALSE(program_->AnyBoxOpen());
  EXPECT_TRUE(IsWindowVisible(program_->Window()));
}

// The icon group in a program's resources, as the resource compiler lays it out.
#pragma pack(push, 2)
struct TGroupIconHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
struct TGroupIconEntry {
  BYTE width;
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bit_count;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// The program file carries the twelve images of its icon in the icon file's order, its
// version information with the Chinese description, and a manifest asking for common
// controls 6.
TEST(ResourcesTest, IconVersionAndManifest) {
  const HMODULE module = LoadLibraryExW(Wide(g_exe).c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  const HRSRC group = FindResourceA(module, "MAINICON", MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  const auto* header =
      static_cast<const TGroupIconHeader*>(LockResource(LoadResource(module, group)));
  ASSERT_EQ(header->count, 12);
  const auto* entries = reinterpret_cast<const TGroupIconEntry*>(header + 1);
  constexpr int kSizes[] = {48, 32, 24, 16};
  constexpr int kBits[] = {4, 8, 32};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(entries[i].width, kSizes[i % 4]) << "image " << i;
    EXPECT_EQ(entries[i].height, kSizes[i % 4]) << "image " << i;
    EXPECT_EQ(entries[i].bit_count, kBits[i / 4]) << "image " << i;
  }
  const HRSRC manifest = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  ASSERT_NE(manifest, nullptr);
  const std::string text(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                         SizeofResource(module, manifest));
  EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos)
      << text;
  FreeLibrary(module);

  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(g_exe.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> version(size);
  ASSERT_TRUE(GetFileVersionInfoA(g_exe.c_str(), 0, size, version.data()));
  void* description = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(version.data(), "\\StringFileInfo\\080404B0\\FileDescription",
                             &description, &length));
  EXPECT_EQ(std::string(static_cast<const char*>(description)), Ansi("Tovrel -- 批量改名软件"));
}

// A program file in a folder whose name the ANSI code page cannot hold: the module path
// arrives with a '?' in its place and names no folder. The warning comes before the main
// window, which opens once it is closed.
TEST(StartupCheckTest, WarnsBeforeTheWindowWhenTheProgramFolderIsNotFound) {
  const wchar_t kThaiKo[] = L"\u0E01";
  BOOL lost = FALSE;
  char bytes[8];
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, kThaiKo, 1, bytes, sizeof bytes, nullptr,
                      &lost);
  if (!lost) GTEST_SKIP() << "the ANSI code page holds the folder's name";
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder =
      std::wstring(temp) + L"Tovrel-" + kThaiKo + L"-" + std::to_wstring(GetCurrentProcessId());
  if (!CreateDirectoryW(folder.c_str(), nullptr)) {
    GTEST_SKIP() << "the file system cannot hold the folder's name";
  }
  const std::wstring exe = folder + L"\\tovrel.exe";
  ASSERT_TRUE(CopyFileW(Wide(g_exe).c_str(), exe.c_str(), TRUE));
  {
    Program program(exe, folder, false);
    const HWND box = program.WaitForBox("Error");
    ASSERT_NE(box, nullptr) << "no start-up warning";
    EXPECT_EQ(BoxText(box), "GetModuleName failed. Will use folder of exe file.");
    EXPECT_TRUE(TopLevelWindows(program.ProcessId(), kMainWindowClass).empty())
        << "the main window opened before the warning was closed";
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    Click(GetDlgItem(box, IDOK));
    ASSERT_TRUE(program.WaitForWindow()) << "the main window did not open after the warning";
    EXPECT_FALSE(program.AnyBoxOpen());
    PostMessageA(program.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
  }
  DeleteFileW(exe.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace tovrel::driver

int main(int argc, char** argv) {
  // The stand-in browser of Link_OpensTheWebPage: --record-url FILE URL.
  if (argc == 4 && std::string(argv[1]) == "--record-url") {
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) return 1;
    std::fputs(argv[3], file);
    return std::fclose(file) == 0 ? 0 : 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') {
    std::puts("Skipped: the window driver needs an X display (DISPLAY is not set).");
    return 77;
  }
  if (argc < 2) {
    std::puts("usage: tovrel_window_driver PATH-OF-TOVREL.EXE [gtest options]");
    return 2;
  }
  std::string exe = argv[1];
  // ctest hands over the host's path; Wine's drive Z: is the host's root.
  if (!exe.empty() && exe.front() == '/') {
    for (char& c : exe) c = c == '/' ? '\\' : c;
    exe = "Z:" + exe;
  }
  tovrel::driver::g_exe = exe;
  return RUN_ALL_TESTS();
}
