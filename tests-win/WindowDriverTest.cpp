// Drives the real tovrel.exe from a second program under the same wineserver: finds its
// window, types into its fields, presses its buttons, answers its boxes and browses through
// its open-file dialog, then checks the folder on disk.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app-win/ControlIds.h"
#include "app-win/DetailsDialog.h"
#include "tests-win/WindowDriverSupport.h"
#include "tests-win/support/UnicodeNames.h"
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

// The texts in the ANSI code page, in their order.
Names AnsiList(const std::vector<const char*>& utf8) {
  Names texts;
  for (const char* each : utf8) texts.push_back(Ansi(each));
  return texts;
}

// Each row of a details list as one line: its columns' texts, separated by '|'.
Names Lines(const RemoteList& list, int columns) {
  Names lines;
  for (int row = 0; row < list.Count(); ++row) {
    std::string line = list.Text(row, 0);
    for (int column = 1; column < columns; ++column) line += "|" + list.Text(row, column);
    lines.push_back(line);
  }
  return lines;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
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

// The DPI that Wine gives every program started from now on (it reads LogPixels of
// HKCU\Control Panel\Desktop when a program starts), for the life of this object; then the
// value is put back as it was.
class SystemDpiForNewPrograms {
 public:
  explicit SystemDpiForNewPrograms(DWORD dpi) {
    RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                    KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
    DWORD size = sizeof saved_;
    had_value_ = RegQueryValueExA(key_, "LogPixels", nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(&saved_), &size) == ERROR_SUCCESS;
    set_ = RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                          sizeof dpi) == ERROR_SUCCESS;
  }
  ~SystemDpiForNewPrograms() {
    if (had_value_) {
      RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&saved_),
                     sizeof saved_);
    } else {
      RegDeleteValueA(key_, "LogPixels");
    }
    RegCloseKey(key_);
  }
  SystemDpiForNewPrograms(const SystemDpiForNewPrograms&) = delete;
  SystemDpiForNewPrograms& operator=(const SystemDpiForNewPrograms&) = delete;
  bool Set() const { return set_; }

 private:
  HKEY key_ = nullptr;
  DWORD saved_ = 0;
  bool had_value_ = false;
  bool set_ = false;
};

// Checks that every control of `program`'s window is at its designed rectangle scaled by
// dpi/96, within a pixel: its corner for every control, its size too for every control but
// the labels, which are as large as their captions. A label's height is at least its
// designed height scaled, which only a font scaled with the layout gives.
void ExpectLayoutAt(const Program& program, UINT dpi) {
  const double scale = dpi / 96.0;
  for (const TControlPlace& place : kMainWindowLayout) {
    SCOPED_TRACE(std::string(place.name) + " at " + std::to_string(dpi) + " DPI");
    const RECT rect = RectInParent(program.Control(place.control));
    EXPECT_LE(std::abs(rect.left - place.rect.left * scale), 1.0) << rect.left;
    EXPECT_LE(std::abs(rect.top - place.rect.top * scale), 1.0) << rect.top;
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    if (ClassOf(program.Control(place.control)) == "Static") {
      EXPECT_GE(height, place.rect.height * scale - 1.0) << height;
    } else {
      EXPECT_LE(std::abs(width - place.rect.width * scale), 1.0) << width;
      EXPECT_LE(std::abs(height - place.rect.height * scale), 1.0) << height;
    }
  }
}

// Checks that `window` lies in the work area of its monitor.
void ExpectInWorkArea(HWND window) {
  RECT outer;
  GetWindowRect(window, &outer);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
  EXPECT_GE(outer.left, monitor.rcWork.left);
  EXPECT_GE(outer.top, monitor.rcWork.top);
  EXPECT_LE(outer.right, monitor.rcWork.right);
  EXPECT_LE(outer.bottom, monitor.rcWork.bottom);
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

  // Makes the files `files` and the folders `folders`, chooses `sample`, asks to add the
  // suffix "_x" to the files of its extension, and returns the question.
  HWND AskToAddSuffix(const std::vector<const char*>& files, const char* sample,
                      const std::vector<const char*>& folders = {}) {
    for (const char* file : files) folder_.AddFile(Ansi(file));
    for (const char* folder : folders) folder_.AddFolder(Ansi(folder));
    if (!program_->Browse(folder_.path() + Ansi(sample))) return nullptr;
    Click(Control(kSuffixRadio));
    Type(Control(kSuffixField), "_x");
    return Rename(Ansi("确认吗？"));
  }

  // Makes the files `files`, chooses `sample`, asks to replace `find_text` with
  // `replace_text` in the names of its extension, and returns the question.
  HWND AskToReplace(const std::vector<const char*>& files, const char* sample,
                    const char* find_text, const char* replace_text) {
    for (const char* file : files) folder_.AddFile(Ansi(file));
    if (!program_->Browse(folder_.path() + Ansi(sample))) return nullptr;
    Click(Control(kReplaceRadio));
    Type(Control(kFindField), Ansi(find_text));
    Type(Control(kReplaceField), Ansi(replace_text));
    return Rename(Ansi("确认吗？"));
  }

  // Presses the details button of `box` and returns the list it opens, once it is shown.
  static HWND OpenDetails(HWND box) {
    Click(GetDlgItem(box, kDetailsButtonId));
    HWND list = nullptr;
    const bool shown = WaitFor([&] {
      list = GetDlgItem(box, kDetailsListId);
      return list != nullptr && IsWindowVisible(list);
    });
    return shown ? list : nullptr;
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
             kReplaceField, kHomepageLink, kSampleField});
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
  tab_round({kFindField, kReplaceField, kHomepageLink, kSampleField, kRenameButton, kPrefixField,
             kBrowseButton, kSuffixField, kReplaceRadio});

  // Enter presses the focused button: Rename, with nothing browsed, finds no folder.
  tab_round({kFindField, kReplaceField, kHomepageLink, kSampleField, kRenameButton});
  PressKey(Control(kRenameButton), VK_RETURN);
  HWND box = program_->WaitForBox(ApplicationTitle());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), Ansi("目录不存在"));
  EXPECT_TRUE(Answer(box, IDOK));
}

// Tab from the mode just chosen goes on in the Linux program's order: from the serial
// numbers and from the suffix to the suffix field, never back to the prefix field, which
// comes after the Rename button.
struct ModeTabCase {
  const char* what;
  int mode;
  std::vector<int> next;  // the controls that Tab reaches from the mode, one after the other
};

class ModeTabTest : public WindowDriverTest, public ::testing::WithParamInterface<ModeTabCase> {};

TEST_P(ModeTabTest, TabGoesOnInTheLinuxOrder) {
  const ModeTabCase& row = GetParam();
  Click(Control(row.mode));
  ASSERT_TRUE(WaitFor([&] { return Checked(Control(row.mode)); }, 3));
  ASSERT_TRUE(WaitFor([&] { return program_->Focus() == Control(row.mode); }, 3));
  for (int control : row.next) {
    PressKey(program_->Focus(), VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return program_->Focus() == Control(control); }, 3))
        << "Tab did not reach control " << control;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeTabTest,
    ::testing::Values(ModeTabCase{"serial", kSerialRadio, {kSuffixField, kFindField}},
                      ModeTabCase{"suffix", kSuffixRadio, {kSuffixField, kFindField}},
                      ModeTabCase{"replace", kReplaceRadio, {kFindField, kReplaceField}}),
    [](const ::testing::TestParamInfo<ModeTabCase>& param) {
      return std::string(param.param.what);
    });

// A screen reader names a field by the label just before it in z-order.
TEST_F(WindowDriverTest, Labels_JustBeforeTheirFieldsInZOrder) {
  const std::pair<int, int> pairs[] = {
      {kSampleLabel, kSampleField},       {kFolderLabel, kFolderField},
      {kExtensionLabel, kExtensionField}, {kPrefixLabel, kPrefixField},
      {kSuffixLabel, kSuffixField},       {kFindLabel, kFindField},
      {kReplaceLabel, kReplaceField}};
  for (const auto& [label, field] : pairs) {
    EXPECT_EQ(GetWindow(Control(field), GW_HWNDPREV), Control(label))
        << "control " << field << " does not come just after its label " << label;
  }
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

using testing::Utf16;

// The file: URI of the folder `folder` (a Windows path ending in '\'), every byte of its
// UTF-8 outside the unreserved ASCII characters escaped.
std::wstring FolderUri(const std::wstring& folder) {
  std::wstring uri = L"file:///";
  for (const char c : testing::Utf8(folder)) {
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
  // The count; the files that the file system refused, if any, are in the details.
  EXPECT_EQ(BoxText(summary),
            Ansi("已经完成，共 ") + std::to_string(batch.renamed) + Ansi(" 个文件被改名!"));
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

// The question's details: nothing of them is made before they are opened; then every file
// of the batch, in the batch order, with its new name, or the name it cannot have and why
// it keeps its name, under the columns' titles, in a box that has grown, all of it on the
// screen, and can be resized; closed, the box is as it was. No renames nothing.
TEST_F(WindowDriverTest, QuestionDetails_ListEveryFileAndWhyAFileKeepsItsName) {
  HWND question = AskToAddSuffix({"b.txt", "d.txt", "a.txt", "c_x.txt"}, "a.txt", {"d_x.txt"});
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(BoxText(question),
            Ansi("目录 ") + folder_.path() + Ansi(" 共有 *.txt 文件 4 个\r\n都添加后缀 _x 吗?"));
  EXPECT_EQ(TextOf(GetDlgItem(question, IDYES)), Ansi("是(&Y)"));
  EXPECT_EQ(TextOf(GetDlgItem(question, IDNO)), Ansi("否(&N)"));
  EXPECT_EQ(TextOf(GetDlgItem(question, kDetailsButtonId)), Ansi("详细信息"));
  EXPECT_EQ(GetDlgItem(question, kDetailsListId), nullptr) << "the list was made unopened";
  const RECT closed = WindowRect(question);
  EXPECT_EQ(GetWindowLongA(question, GWL_STYLE) & WS_THICKFRAME, 0);

  HWND list = OpenDetails(question);
  ASSERT_NE(list, nullptr);
  const RECT open = WindowRect(question);
  EXPECT_GT(open.bottom - open.top, closed.bottom - closed.top);
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_TRUE(open.left >= work.left && open.top >= work.top && open.right <= work.right &&
              open.bottom <= work.bottom);
  EXPECT_NE(GetWindowLongA(question, GWL_STYLE) & WS_THICKFRAME, 0);
  RemoteList rows(list);
  ASSERT_TRUE(rows.Ready());
  EXPECT_EQ(TextOf(list), Ansi("各文件的新文件名"));
  EXPECT_EQ((Names{rows.Title(0), rows.Title(1), rows.Title(2)}),
            AnsiList({"文件名", "新文件名", "原因"}));
  EXPECT_EQ(TextOf(GetDlgItem(question, kKeptOnlyBoxId)), Ansi("只显示不改名的文件"));
  EXPECT_EQ(Lines(rows, 3),
            AnsiList({"a.txt|a_x.txt|", "b.txt|b_x.txt|", "c_x.txt||已经含有后缀，不改名",
                      "d.txt|d_x.txt|新文件名已被占用，不改名"}));

  Click(GetDlgItem(question, kDetailsButtonId));
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(list); }));
  const RECT closed_again = WindowRect(question);
  EXPECT_EQ(closed_again.right - closed_again.left, closed.right - closed.left);
  EXPECT_EQ(closed_again.bottom - closed_again.top, closed.bottom - closed.top);

  ASSERT_TRUE(Answer(question, IDNO));
  EXPECT_TRUE(WaitFor([&] { return !Visible(Control(kStatusLabel)); }));
  EXPECT_FALSE(program_->AnyBoxOpen());
  EXPECT_EQ(FileNames(folder_), AnsiNames({"a.txt", "b.txt", "c_x.txt", "d.txt"}));
}

// A click on a column's title sorts the details by it in name order, a second the other way
// round, a third shows the batch order again; the filter shows the files that keep their
// names alone, in the same order. Rows of equal texts stay in the batch order. (The two
// reasons, 文件名不变 and 新文件名已被占用，不改名, are in the same order in GBK and UTF-8.)
struct DetailsOrderCase {
  const char* what;
  std::vector<int> clicks;  // on the columns' titles, in order
  bool kept_only;
  std::vector<const char*> expected;  // the names, from the top
  int arrow;                          // of the column clicked last: 1 up, -1 down, 0 none
};

class DetailsOrderTest : public WindowDriverTest,
                         public ::testing::WithParamInterface<DetailsOrderCase> {};

TEST_P(DetailsOrderTest, SortsByAColumnAndShowsTheKeptFilesAlone) {
  const DetailsOrderCase& order = GetParam();
  // a1 gets a2; b1's new name b2 is taken; b2 and c have no 1 to replace.
  HWND question = AskToReplace({"b2.txt", "c.txt", "a1.txt", "b1.txt"}, "a1.txt", "1", "2");
  ASSERT_NE(question, nullptr);
  HWND list = OpenDetails(question);
  ASSERT_NE(list, nullptr);
  RemoteList rows(list);
  ASSERT_TRUE(rows.Ready());
  ASSERT_EQ(Lines(rows, 3), AnsiList({"a1.txt|a2.txt|", "b1.txt|b2.txt|新文件名已被占用，不改名",
                                      "b2.txt||文件名不变", "c.txt||文件名不变"}));
  if (order.kept_only) {
    HWND filter = GetDlgItem(question, kKeptOnlyBoxId);
    Click(filter);
    ASSERT_TRUE(WaitFor([&] { return Checked(filter); }));
    EXPECT_TRUE(WaitFor([&] { return rows.Count() == 3; }));
  }
  for (const int column : order.clicks) rows.ClickTitle(column);
  EXPECT_EQ(rows.Column(0), AnsiList(order.expected));
  for (int column = 0; column < 3; ++column) {
    const bool last = !order.clicks.empty() && column == order.clicks.back();
    EXPECT_EQ(rows.SortArrow(column), last ? order.arrow : 0) << "column " << column;
  }
  ASSERT_TRUE(Answer(question, IDNO));
  EXPECT_EQ(FileNames(folder_), AnsiNames({"a1.txt", "b1.txt", "b2.txt", "c.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DetailsOrderTest,
    ::testing::Values(
        DetailsOrderCase{"batch_order", {}, false, {"a1.txt", "b1.txt", "b2.txt", "c.txt"}, 0},
        DetailsOrderCase{"new_names_files_without_one_first",
                         {1},
                         false,
                         {"b2.txt", "c.txt", "a1.txt", "b1.txt"},
                         1},
        DetailsOrderCase{"new_names_backwards_equal_ones_in_batch_order",
                         {1, 1},
                         false,
                         {"b1.txt", "a1.txt", "b2.txt", "c.txt"},
                         -1},
        DetailsOrderCase{"reasons", {2}, false, {"a1.txt", "b2.txt", "c.txt", "b1.txt"}, 1},
        DetailsOrderCase{"third_click_batch_order_again",
                         {1, 1, 1},
                         false,
                         {"a1.txt", "b1.txt", "b2.txt", "c.txt"},
                         0},
        DetailsOrderCase{
            "names_backwards", {0, 0}, false, {"c.txt", "b2.txt", "b1.txt", "a1.txt"}, -1},
        DetailsOrderCase{"another_column_sorts_from_its_start",
                         {1, 1, 0},
                         false,
                         {"a1.txt", "b1.txt", "b2.txt", "c.txt"},
                         1},
        DetailsOrderCase{"kept_files_alone", {}, true, {"b1.txt", "b2.txt", "c.txt"}, 0},
        DetailsOrderCase{
            "kept_files_alone_by_reason", {2}, true, {"b2.txt", "c.txt", "b1.txt"}, 1}),
    [](const ::testing::TestParamInfo<DetailsOrderCase>& param) {
      return std::string(param.param.what);
    });

// The question from the keyboard: the focus starts on Yes, which Enter presses, also from
// the list; Esc and the close box answer No. Tab goes from the details button to the filter
// and on to the list, which the keyboard scrolls to its end and back.
struct QuestionKeyCase {
  const char* what;
  bool open_details;
  WPARAM key;  // 0: the close box
  bool yes;
};

class QuestionKeyTest : public WindowDriverTest,
                        public ::testing::WithParamInterface<QuestionKeyCase> {};

TEST_P(QuestionKeyTest, AnswersAsTheKeySays) {
  const QuestionKeyCase& key = GetParam();
  constexpr int kFiles = 60;
  HWND question = AskToAddSuffix(kFiles);
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(WaitFor([&] { return program_->Focus() == GetDlgItem(question, IDYES); }))
      << "the focus does not start on Yes";
  if (key.open_details) {
    HWND list = OpenDetails(question);
    ASSERT_NE(list, nullptr);
    for (HWND next : {GetDlgItem(question, kKeptOnlyBoxId), list}) {
      PressKey(program_->Focus(), VK_TAB);
      EXPECT_TRUE(WaitFor([&] { return program_->Focus() == next; }, 3))
          << "Tab did not reach " << ClassOf(next);
    }
    RemoteList rows(list);
    ASSERT_TRUE(rows.Ready());
    EXPECT_EQ(rows.Count(), kFiles);
    EXPECT_EQ(rows.TopIndex(), 0);
    PressKey(list, VK_END);
    EXPECT_TRUE(WaitFor([&] { return rows.TopIndex() > 0; }, 3)) << "End did not scroll";
    PressKey(list, VK_HOME);
    EXPECT_TRUE(WaitFor([&] { return rows.TopIndex() == 0; }, 3)) << "Home did not scroll";
  }
  if (key.key == 0) {
    PostMessageA(question, WM_CLOSE, 0, 0);
  } else {
    PressKey(program_->Focus(), key.key);
  }
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(question); }));
  if (key.yes) {
    HWND summary = program_->WaitForBox(ApplicationTitle());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(BoxText(summary),
              Ansi("已经完成，共 ") + std::to_string(kFiles) + Ansi(" 个文件被改名!"));
    ASSERT_TRUE(Answer(summary, IDOK));
  }
  EXPECT_TRUE(WaitFor([&] { return !Visible(Control(kStatusLabel)); }));
  const Names after = FileNames(folder_);
  ASSERT_EQ(after.size(), static_cast<std::size_t>(kFiles));
  for (const std::string& name : after) {
    EXPECT_EQ(name.find("_x.txt") != std::string::npos, key.yes) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, QuestionKeyTest,
    ::testing::Values(QuestionKeyCase{"enter_answers_yes", false, VK_RETURN, true},
                      QuestionKeyCase{"esc_answers_no", false, VK_ESCAPE, false},
                      QuestionKeyCase{"the_close_box_answers_no", false, 0, false},
                      QuestionKeyCase{"enter_in_the_list_answers_yes", true, VK_RETURN, true},
                      QuestionKeyCase{"esc_in_the_list_answers_no", true, VK_ESCAPE, false}),
    [](const ::testing::TestParamInfo<QuestionKeyCase>& param) {
      return std::string(param.param.what);
    });

// The summary of a batch that renamed files offers 撤销 beside OK, which Enter and Esc
// press; 撤销 gives every renamed file its old name back, except a file saved under a new
// name in the meantime, which is not the file the batch renamed: it stays untouched, and
// the undo's report says so, with that file in its details.
struct UndoCase {
  const char* what;
  WPARAM key;                                // 0: a click on 撤销
  bool save_meanwhile;                       // b_x.txt is saved anew while the summary is open
  const char* report;                        // the undo's; null: none
  std::vector<const char*> failures;         // the report's details: name|reason
  std::map<std::string, std::string> after;  // UTF-8 name -> content
};

class UndoTest : public WindowDriverTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoTest, OffersUndoAndPutsTheRenamedFilesBack) {
  const UndoCase& undo = GetParam();
  HWND question = AskToAddSuffix({"a.txt", "b.txt", "c.txt"}, "a.txt");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Answer(question, IDYES));
  HWND summary = program_->WaitForBox(ApplicationTitle());
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(BoxText(summary), Ansi("已经完成，共 3 个文件被改名!"));
  EXPECT_EQ(TextOf(GetDlgItem(summary, IDOK)), Ansi("确定"));
  EXPECT_EQ(TextOf(GetDlgItem(summary, kUndoButtonId)), Ansi("撤销"));
  EXPECT_EQ(GetWindowLongA(GetDlgItem(summary, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  // Every file was renamed: there are no details to show.
  EXPECT_EQ(GetDlgItem(summary, kDetailsButtonId), nullptr);
  // The summary stands in the middle of the screen's work area, as the message boxes do.
  const RECT placed = WindowRect(summary);
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR((placed.left + placed.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((placed.top + placed.bottom) / 2, (work.top + work.bottom) / 2, 1);
  if (undo.save_meanwhile) {
    // An editor saves by writing a new file and putting it in the old one's place.
    ASSERT_TRUE(DeleteFileA((folder_.path() + "b_x.txt").c_str()));
    folder_.AddFile("b_x.txt", "saved");
  }
  if (undo.key == 0) {
    Click(GetDlgItem(summary, kUndoButtonId));
  } else {
    EXPECT_TRUE(WaitFor([&] { return program_->Focus() == GetDlgItem(summary, IDOK); }));
    PressKey(program_->Focus(), undo.key);
  }
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(summary); }));
  if (undo.report != nullptr) {
    HWND report = program_->WaitForBox(ApplicationTitle());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(BoxText(report), Ansi(undo.report));
    EXPECT_EQ(GetDlgItem(report, kUndoButtonId), nullptr);
    if (!undo.failures.empty()) {
      HWND list = OpenDetails(report);
      ASSERT_NE(list, nullptr);
      RemoteList rows(list);
      ASSERT_TRUE(rows.Ready());
      EXPECT_EQ(TextOf(list), Ansi("未改名的文件及原因"));
      EXPECT_EQ((Names{rows.Title(0), rows.Title(1)}), AnsiList({"文件名", "原因"}));
      EXPECT_EQ(Lines(rows, 2), AnsiList(undo.failures));
      EXPECT_EQ(GetDlgItem(report, kKeptOnlyBoxId), nullptr);
    }
    ASSERT_TRUE(Answer(report, IDOK));
  }
  EXPECT_TRUE(WaitFor([&] { return !Visible(Control(kStatusLabel)); }));
  EXPECT_FALSE(program_->AnyBoxOpen());
  std::map<std::string, std::string> expected;
  for (const auto& [name, content] : undo.after) expected[Ansi(name)] = content;
  EXPECT_EQ(folder_.Files(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Undo, UndoTest,
    ::testing::Values(
        UndoCase{"enter_presses_ok",
                 VK_RETURN,
                 false,
                 nullptr,
                 {},
                 {{"a_x.txt", ""}, {"b_x.txt", ""}, {"c_x.txt", ""}}},
        UndoCase{"esc_presses_ok",
                 VK_ESCAPE,
                 false,
                 nullptr,
                 {},
                 {{"a_x.txt", ""}, {"b_x.txt", ""}, {"c_x.txt", ""}}},
        UndoCase{"undo_puts_every_file_back",
                 0,
                 false,
                 "已经撤销，共 3 个文件恢复了原名!",
                 {},
                 {{"a.txt", ""}, {"b.txt", ""}, {"c.txt", ""}}},
        UndoCase{
            "a_file_saved_meanwhile_is_untouched",
            0,
            true,
            "已经撤销，2 个文件恢复了原名，1 个文件没能恢复（已被移动、删除，或原名已被占用）!",
            {"b_x.txt|已不是本次改名的文件，未改名"},
            {{"a.txt", ""}, {"b_x.txt", "saved"}, {"c.txt", ""}}}),
    [](const ::testing::TestParamInfo<UndoCase>& param) { return std::string(param.param.what); });

// Closing the window during a run stops the batch between two files, as Esc does: no
// summary is shown, the program ends, and no file is lost.
TEST_F(WindowDriverTest, CloseDuringRun_StopsTheBatchBetweenTwoFiles) {
  constexpr int kFiles = 1000;
  HWND question = AskToAddSuffix(kFiles);
  ASSERT_NE(question, nullptr);
  Click(GetDlgItem(question, IDYES));
  PostMessageA(program_->Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(program_->WaitForExit(30), 0) << "the program did not end after the batch";
  const Names after = FileNames(folder_);
  ASSERT_EQ(after.size(), static_cast<std::size_t>(kFiles));
  int renamed = 0;
  for (const std::string& name : after) renamed += name.find("_x.txt") != std::string::npos;
  EXPECT_LT(renamed, kFiles) << "the batch did not stop";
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

// Esc during a run stops the batch between two files: the summary counts the renamed files
// and the ones left, and each file has its old name or its new one. Rename and Browse stay
// refused while the batch runs.
TEST_F(WindowDriverTest, Esc_StopsARunningBatchBetweenTwoFiles) {
  constexpr int kFiles = 1000;
  HWND question = AskToAddSuffix(kFiles);
  ASSERT_NE(question, nullptr);
  Click(GetDlgItem(question, IDYES));
  // The status label shows the progress of the run, "n/1000", until it ends.
  const std::string total = "/" + std::to_string(kFiles);
  ASSERT_TRUE(WaitFor([&] {
    const std::string text = TextOf(Control(kStatusLabel));
    return text.size() > total.size() &&
           text.compare(text.size() - total.size(), total.size(), total) == 0;
  })) << "the batch did not start";
  Click(Control(kRenameButton));
  Click(Control(kBrowseButton));
  // The key goes to the control that has the focus, as a key pressed by the user does.
  HWND focus = program_->Focus();
  PressKey(focus != nullptr ? focus : program_->Window(), VK_ESCAPE);

  HWND summary = program_->WaitForBox(ApplicationTitle());
  ASSERT_NE(summary, nullptr);
  int renamed = 0;
  const Names after = FileNames(folder_);
  for (int i = 0; i < kFiles; ++i) {
    const std::string old_name = "f" + std::to_string(i) + ".txt";
    const std::string new_name = "f" + std::to_string(i) + "_x.txt";
    const bool old_there = std::binary_search(after.begin(), after.end(), old_name);
    const bool new_there = std::binary_search(after.begin(), after.end(), new_name);
    EXPECT_NE(old_there, new_there) << old_name << " is lost or doubled";
    renamed += new_there;
  }
  EXPECT_EQ(after.size(), static_cast<std::size_t>(kFiles));
  EXPECT_GT(renamed, 0);
  EXPECT_LT(renamed, kFiles) << "the batch did not stop";
  EXPECT_EQ(BoxText(summary), Ansi("已经完成，共 ") + std::to_string(renamed) +
                                  Ansi(" 个文件被改名!") + "\r\n" + Ansi("改名已停止，其余 ") +
                                  std::to_string(kFiles - renamed) + Ansi(" 个文件未改名。"));
  ASSERT_TRUE(Answer(summary, IDOK));
  // Neither a second question nor the open-file dialog came of the clicks.
  EXPECT_TRUE(WaitFor([&] { return !Visible(Control(kStatusLabel)); }));
  EXPECT_FALSE(program_->AnyBoxOpen());
}

// Esc while nothing runs does nothing: a batch started after it runs to its end.
TEST_F(WindowDriverTest, Esc_BeforeABatchDoesNotStopIt) {
  PressKey(Control(kSampleField), VK_ESCAPE);
  HWND question = AskToAddSuffix(20);
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Answer(question, IDYES));
  HWND summary = program_->WaitForBox(ApplicationTitle());
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(BoxText(summary), Ansi("已经完成，共 20 个文件被改名!"));
  ASSERT_TRUE(Answer(summary, IDOK));
}

// The end of the session while nothing runs ends the program at once.
TEST_F(WindowDriverTest, EndSessionWhenIdle_EndsTheProgram) {
  PostMessageA(program_->Window(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(program_->WaitForExit(), 0);
}

// For the time of a test this program stands in for the browser as the handler of https
// addresses (Wine reads the handlers from the machine's classes only), and writes down each
// address it is given, one a line.
class LinkTest : public WindowDriverTest {
 protected:
  static constexpr char kHandler[] = "Software\\Classes\\https\\shell\\open\\command";

  void SetUp() override {
    WindowDriverTest::SetUp();
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kHandler, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                              nullptr, &key_, nullptr),
              ERROR_SUCCESS);
    char saved[1024] = {};
    DWORD saved_size = sizeof saved - 1;
    const bool had_handler =
        RegQueryValueExA(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(saved),
                         &saved_size) == ERROR_SUCCESS;
    original_ = had_handler ? std::string(saved) : std::string();
    // A run that ended before it could put the handler back left this program in its place.
    if (original_.find("--record-url") != std::string::npos) {
      original_ = "\"C:\\windows\\system32\\winebrowser.exe\" \"%1\"";
    }
    char driver[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, driver, sizeof driver);
    record_ = folder_.path() + "url.txt";
    SetHandler("\"" + std::string(driver) + "\" --record-url \"" + record_ + "\" \"%1\"");
  }

  void TearDown() override {
    if (key_ != nullptr) {
      if (original_.empty()) {
        RegDeleteValueA(key_, nullptr);
      } else {
        SetHandler(original_);
      }
      RegCloseKey(key_);
    }
    WindowDriverTest::TearDown();
  }

  // The addresses that the shell was asked to open: once the first has come, each later one
  // has a second to come too, so that a page opened twice is seen.
  std::vector<std::string> Opened() const {
    if (!WaitFor([&] { return !ReadFile(record_).empty(); }, 10)) return {};
    Sleep(1000);
    std::vector<std::string> lines;
    const std::string text = ReadFile(record_);
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }

 private:
  void SetHandler(const std::string& value) {
    RegSetValueExA(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  }

  HKEY key_ = nullptr;
  std::string original_;
  std::string record_;
};

// A click on the link asks the shell to open the maker's web page.
TEST_F(LinkTest, ClickOpensTheWebPage) {
  HWND link = Control(kHomepageLink);
  EXPECT_NE(GetWindowLongA(link, GWL_STYLE) & SS_NOTIFY, 0);
  PostMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  EXPECT_EQ(Opened(), std::vector<std::string>{TOVREL_HOMEPAGE})
      << "the shell was not asked to open the page once";
  EXPECT_FALSE(program_->AnyBoxOpen());
  EXPECT_TRUE(IsWindowVisible(program_->Window()));
}

// The pixels of `window` as the screen shows them.
std::vector<COLORREF> ScreenPixels(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  HDC screen = GetDC(nullptr);
  std::vector<COLORREF> pixels;
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    for (LONG x = rect.left; x < rect.right; ++x) pixels.push_back(GetPixel(screen, x, y));
  }
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Tab from the last field comes to the link, which shows a focus frame then; the key opens
// the maker's page once, also when it is held down and repeats.
struct LinkKeyCase {
  const char* what;
  WPARAM key;
  int repeats;  // presses that the key's auto-repeat adds
};

class LinkKeyTest : public LinkTest, public ::testing::WithParamInterface<LinkKeyCase> {};

TEST_P(LinkKeyTest, OpensThePageOnce) {
  const LinkKeyCase& row = GetParam();
  HWND link = Control(kHomepageLink);
  ASSERT_TRUE(WaitFor([&] { return program_->Focus() == Control(kSampleField); }));
  // Once the window has painted itself: the link as it looks without the focus.
  Sleep(300);
  const std::vector<COLORREF> unfocused = ScreenPixels(link);
  for (int tabs = 0; tabs < 20 && program_->Focus() != link; ++tabs) {
    HWND from = program_->Focus();
    PressKey(from, VK_TAB);
    WaitFor([&] { return program_->Focus() != from; }, 3);
  }
  ASSERT_EQ(program_->Focus(), link) << "Tab did not reach the link";
  EXPECT_TRUE(WaitFor([&] { return ScreenPixels(link) != unfocused; }, 3))
      << "the link shows no focus frame";
  const UINT scan = MapVirtualKeyA(static_cast<UINT>(row.key), MAPVK_VK_TO_VSC);
  PostMessageA(link, WM_KEYDOWN, row.key, static_cast<LPARAM>(1 | (scan << 16)));
  for (int i = 0; i < row.repeats; ++i) {
    PostMessageA(link, WM_KEYDOWN, row.key, static_cast<LPARAM>(1 | (scan << 16) | (1u << 30)));
  }
  PostMessageA(link, WM_KEYUP, row.key, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
  EXPECT_EQ(Opened(), std::vector<std::string>{TOVREL_HOMEPAGE})
      << "the shell was not asked to open the page once";
  EXPECT_FALSE(program_->AnyBoxOpen());
}

INSTANTIATE_TEST_SUITE_P(Keys, LinkKeyTest,
                         ::testing::Values(LinkKeyCase{"Return", VK_RETURN, 0},
                                           LinkKeyCase{"Space", VK_SPACE, 0},
                                           LinkKeyCase{"Return_held_down", VK_RETURN, 3}),
                         [](const ::testing::TestParamInfo<LinkKeyCase>& param) {
                           return std::string(param.param.what);
                         });

// At a higher DPI every control is at its designed rectangle scaled to it, in fonts scaled
// with it, and the window is in the work area.
class DpiTest : public ::testing::TestWithParam<UINT> {};

TEST_P(DpiTest, LayoutScalesWithTheSystemDpi) {
  const UINT dpi = GetParam();
  std::unique_ptr<Program> program;
  {
    const SystemDpiForNewPrograms system_dpi(dpi);
    ASSERT_TRUE(system_dpi.Set());
    program = std::make_unique<Program>(Wide(g_exe), L"C:\\");
  }
  ASSERT_TRUE(program->Started()) << "the main window did not open";
  ExpectLayoutAt(*program, dpi);
  // Rename, the button the user looks for, by its exact size.
  const RECT rename = RectInParent(program->Control(kRenameButton));
  EXPECT_NEAR(rename.right - rename.left, 75 * dpi / 96.0, 1.0);
  EXPECT_NEAR(rename.bottom - rename.top, 25 * dpi / 96.0, 1.0);
  ExpectInWorkArea(program->Window());
  EXPECT_EQ(GetWindowLongA(program->Window(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0)
      << "the layout does not fit its window";
  PostMessageA(program->Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(program->WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dpis, DpiTest, ::testing::Values(144u, 192u),
                         [](const ::testing::TestParamInfo<UINT>& param) {
                           return std::to_string(param.param) + "dpi";
                         });

// Sends `window` of the process `process_id` the system's notice that its monitor's DPI is
// now `dpi`, with the rectangle it suggests: the rectangle is written into the program's own
// memory, where the notice points.
bool SendDpiChanged(DWORD process_id, HWND window, UINT dpi, const RECT& suggested) {
  HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ, FALSE, process_id);
  if (process == nullptr) return false;
  void* remote =
      VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  bool sent = remote != nullptr &&
              WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr);
  DWORD_PTR result = 0;
  sent = sent && SendMessageTimeoutA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                     reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000,
                                     &result) != 0;
  if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return sent;
}

// Moved to a monitor of another DPI, the window takes the rectangle that the system suggests
// and scales its layout to the new DPI; back at 96 DPI every control is where it was.
TEST_F(WindowDriverTest, Dpi_FollowsTheMonitorsDpiWhenItChanges) {
  HWND window = program_->Window();
  RECT designed;
  GetWindowRect(window, &designed);
  std::vector<RECT> before;
  for (const TControlPlace& place : kMainWindowLayout) {
    before.push_back(RectInParent(Control(place.control)));
  }
  const RECT suggested = {100, 50, 100 + 420, 50 + 600};
  ASSERT_TRUE(SendDpiChanged(program_->ProcessId(), window, 144, suggested));
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, suggested.left);
  EXPECT_EQ(outer.top, suggested.top);
  EXPECT_EQ(outer.right, suggested.right);
  EXPECT_EQ(outer.bottom, suggested.bottom);
  ExpectLayoutAt(*program_, 144);
  // The layout at 144 DPI is wider than the suggested rectangle but not as high: a bar
  // scrolls it sideways, and the one bar leaves room enough for its height.
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL);

  ASSERT_TRUE(SendDpiChanged(program_->ProcessId(), window, 96, designed));
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(kMainWindowLayout[i].name);
    const RECT rect = RectInParent(Control(kMainWindowLayout[i].control));
    EXPECT_EQ(rect.left, before[i].left);
    EXPECT_EQ(rect.top, before[i].top);
    EXPECT_EQ(rect.right, before[i].right);
    EXPECT_EQ(rect.bottom, before[i].bottom);
  }
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
}

// Names that code page 936 cannot hold. This driver runs in the code page of the program it
// drives: tovrel.exe under UTF-8, where every name is reached, and tovrel_ansi.exe under 936,
// where such names arrive with '?' and their files keep them.

// The summary's first line for `renamed` files.
std::string SummaryCount(std::size_t renamed) {
  return Ansi("已经完成，共 ") + std::to_string(renamed) + Ansi(" 个文件被改名!");
}

// Thirteen pictures, six of them with emoji: the question counts all thirteen. Under UTF-8
// every one gets its number, 01 to 13, with no number missing; under 936 only those whose
// names the code page holds are renamed, and the others keep their names and content.
TEST_F(WindowDriverTest, UnicodeNames_EveryFileTheCodePageHoldsGetsItsNumber) {
  const std::vector<std::string>& pictures = testing::kUnicodePictures;
  std::set<std::string> held;
  for (const std::string& name : pictures) {
    folder_.AddUnicodeFile(name, name);
    if (testing::AnsiHolds(name)) held.insert(name);
  }
  ASSERT_TRUE(program_->Browse(folder_.path() + Ansi("你好.jpg")));
  Click(Control(kSerialRadio));
  HWND question = Rename(Ansi("确认吗？"));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(BoxText(question), Ansi("目录 ") + folder_.path() + Ansi(" 共有 *.jpg 文件 13 个") +
                                   "\r\n" + Ansi("都改名为 ****.jpg 吗?"));
  ASSERT_TRUE(Answer(question, IDYES));
  HWND summary = program_->WaitForBox(ApplicationTitle());
  ASSERT_NE(summary, nullptr);
  const std::string count = SummaryCount(held.size());
  EXPECT_EQ(BoxText(summary).substr(0, count.size()), count);
  ASSERT_TRUE(Answer(summary, IDOK));

  const std::map<std::string, std::string> files = folder_.UnicodeFiles();
  ASSERT_EQ(files.size(), pictures.size());
  std::set<std::string> renamed;
  for (const auto& [name, content] : files) {
    if (held.count(content) == 0) {
      EXPECT_EQ(name, content) << "a file whose name the code page cannot hold was renamed";
    } else {
      renamed.insert(content);
    }
  }
  EXPECT_EQ(renamed, held);
  if (!testing::AnsiIsUtf8()) return;
  EXPECT_EQ(held.size(), pictures.size());
  Names numbers;
  for (const auto& [name, content] : files) numbers.push_back(name);
  EXPECT_EQ(numbers, Names({"01.jpg", "02.jpg", "03.jpg", "04.jpg", "05.jpg", "06.jpg", "07.jpg",
                            "08.jpg", "09.jpg", "10.jpg", "11.jpg", "12.jpg", "13.jpg"}));
}

// Typed texts with such characters: under UTF-8 the question repeats them (only ASCII letters
// lowered) and the files get them; under 936 the request refuses them with its message, where
// they would have reached the names as '?', and touches no file.
struct TypedCase {
  const char* what;
  std::vector<const char*> files;  // in UTF-8
  const char* sample;
  int mode;
  int field;
  const char* typed;  // in UTF-8
  const char* replacement;
  const char* question;  // the question's second line under UTF-8
  std::vector<const char*> after;
  friend void PrintTo(const TypedCase& row, std::ostream* out) { *out << row.what; }
};

class TypedTextTest : public WindowDriverTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedTextTest, IsUsedWholeOrRefusedWhenTheCodePageCannotHoldIt) {
  const TypedCase& c = GetParam();
  std::map<std::string, std::string> before;
  for (const char* file : c.files) {
    folder_.AddUnicodeFile(file, file);
    before[file] = file;
  }
  ASSERT_TRUE(program_->Browse(folder_.path() + c.sample));
  Click(Control(c.mode));
  TypeUnicode(Control(c.field), c.typed);
  TypeUnicode(Control(kReplaceField), c.replacement);
  if (!testing::AnsiIsUtf8()) {
    HWND box = Rename(ApplicationTitle());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), Ansi("输入的文字中有当前字符集无法表示的字符，文件名里不能使用"));
    ASSERT_TRUE(Answer(box, IDOK));
    EXPECT_EQ(folder_.UnicodeFiles(), before);
    return;
  }
  HWND question = Rename(Ansi("确认吗？"));
  ASSERT_NE(question, nullptr);
  const std::string text = BoxText(question);
  const std::string stated = Ansi(c.question);
  EXPECT_TRUE(text.size() >= stated.size() && text.substr(text.size() - stated.size()) == stated)
      << text;
  ASSERT_TRUE(Answer(question, IDYES));
  HWND summary = program_->WaitForBox(ApplicationTitle());
  ASSERT_NE(summary, nullptr);
  ASSERT_TRUE(Answer(summary, IDOK));
  std::map<std::string, std::string> after;
  for (std::size_t i = 0; i < c.after.size(); ++i) after[c.after[i]] = c.files[i];
  EXPECT_EQ(folder_.UnicodeFiles(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedTextTest,
    ::testing::Values(TypedCase{"an_emoji_prefix",
                                {"a.jpg", "b.jpg"},
                                "a.jpg",
                                kSerialRadio,
                                kPrefixField,
                                "ÑA😀",
                                "",
                                "都改名为 Ña😀****.jpg 吗?",
                                {"Ña😀1.jpg", "Ña😀2.jpg"}},
                      TypedCase{"a_hangul_suffix",
                                {"a.jpg", "b.txt"},
                                "a.jpg",
                                kSuffixRadio,
                                kSuffixField,
                                "_한글",
                                "",
                                "都添加后缀 _한글 吗?",
                                {"a_한글.jpg", "b.txt"}},
                      TypedCase{"an_emoji_replaced_by_n_tilde_sharp_s_and_middle_dot",
                                {"x😀.jpg", "y.jpg"},
                                "y.jpg",
                                kReplaceRadio,
                                kFindField,
                                "😀",
                                "ñß・",
                                "把这些文件名中的 😀 都替换为 ñß・ 吗?",
                                {"xñß・.jpg", "y.jpg"}}),
    [](const ::testing::TestParamInfo<TypedCase>& param) { return std::string(param.param.what); });

// A path of fewer than MAX_PATH characters but more bytes (three folders of 40 Chinese
// characters take 240 bytes of GBK, 360 of UTF-8) is chosen in the dialog, and its batch is
// asked for. (A Linux disk holds 255 bytes of UTF-8 in a name, hence three folders.)
TEST_F(WindowDriverTest, Browse_APathOfMoreBytesThanMaxPathIsChosen) {
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "改";
  const std::string chinese = forty + "\\" + forty + "\\" + forty;
  for (const std::string& each : {forty, forty + "\\" + forty, chinese}) {
    folder_.AddUnicodeFolder(each);
  }
  folder_.AddUnicodeFile(chinese + "\\a.jpg", "a");
  const std::string folder = folder_.path() + Ansi(chinese) + "\\";
  ASSERT_GT(folder.size(), static_cast<std::size_t>(MAX_PATH));
  ASSERT_TRUE(program_->Browse(folder + "a.jpg"));
  EXPECT_EQ(TextOf(Control(kSampleField)), folder + "a.jpg");
  EXPECT_EQ(TextOf(Control(kFolderField)), folder);
  Click(Control(kSerialRadio));
  HWND question = Rename(Ansi("确认吗？"));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(BoxText(question), Ansi("目录 ") + folder + Ansi(" 共有 *.jpg 文件 1 个") + "\r\n" +
                                   Ansi("都改名为 ****.jpg 吗?"));
  ASSERT_TRUE(Answer(question, IDNO));
}

// A file named with an emoji in a folder named with such characters, chosen in the open-file
// dialog: under UTF-8 the fields show its path and its lower-cased extension, and the batch
// renames the folder's files; under 936 the path arrives with '?' in place of what the code
// page lacks, and the request finds no folder.
TEST_F(WindowDriverTest, UnicodeNames_AFolderNamedWithThemIsBrowsedAndRenamed) {
  const std::string& album = testing::kUnicodeAlbum;
  folder_.AddUnicodeFolder(album);
  folder_.AddUnicodeFile(album + "\\a.jpg", "a");
  folder_.AddUnicodeFile(album + "\\😀.JPG", "emoji");
  const std::string chosen = testing::Utf8(Wide(folder_.path())) + album + "\\😀.JPG";
  ASSERT_TRUE(program_->BrowseUnicode(chosen));
  const std::string folder = folder_.path() + Ansi(album) + "\\";
  EXPECT_EQ(TextOf(Control(kSampleField)), folder + Ansi("😀.JPG"));
  EXPECT_EQ(TextOf(Control(kFolderField)), folder);
  EXPECT_EQ(TextOf(Control(kExtensionField)), ".jpg");
  Click(Control(kSerialRadio));
  if (!testing::AnsiIsUtf8()) {
    HWND box = Rename(ApplicationTitle());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), Ansi("目录不存在"));
    ASSERT_TRUE(Answer(box, IDOK));
    EXPECT_EQ(folder_.UnicodeFiles(album),
              (std::map<std::string, std::string>{{"a.jpg", "a"}, {"😀.JPG", "emoji"}}));
    return;
  }
  HWND question = Rename(Ansi("确认吗？"));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(BoxText(question), Ansi("目录 ") + folder + Ansi(" 共有 *.jpg 文件 2 个") + "\r\n" +
                                   Ansi("都改名为 ****.jpg 吗?"));
  ASSERT_TRUE(Answer(question, IDYES));
  HWND summary = program_->WaitForBox(ApplicationTitle());
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(BoxText(summary), SummaryCount(2));
  ASSERT_TRUE(Answer(summary, IDOK));
  EXPECT_EQ(folder_.UnicodeFiles(album),
            (std::map<std::string, std::string>{{"1.jpg", "a"}, {"2.jpg", "emoji"}}));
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
  // tovrel.exe asks for the UTF-8 code page, tovrel_ansi.exe does not; the driver runs under
  // the same code page as the program it drives, so that the texts it compares are alike.
  const bool asks_for_utf8 = text.find(
                                 "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/"
                                 "WindowsSettings\">UTF-8</activeCodePage>") != std::string::npos;
  EXPECT_EQ(asks_for_utf8, GetACP() == CP_UTF8) << text;
  EXPECT_EQ(asks_for_utf8, g_exe.find("tovrel_ansi") == std::string::npos);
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

// The program asks to be told its monitor's DPI and to scale itself: per monitor, in the
// second version where the system has it, and per monitor or at the system's DPI on older
// systems. Wine 8 gives every program the DPI of LogPixels whatever its manifest says, so
// the settings are read as the system reads them, from the activation context of the
// program file's manifest.
TEST(ResourcesTest, ManifestAsksForPerMonitorDpiAwareness) {
  const std::wstring exe = Wide(g_exe);
  ACTCTXW context{};
  context.cbSize = sizeof context;
  context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  context.lpSource = exe.c_str();
  context.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE activation = CreateActCtxW(&context);
  ASSERT_NE(activation, INVALID_HANDLE_VALUE);
  const auto setting = [activation](const wchar_t* name_space, const wchar_t* name) {
    wchar_t value[128] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, activation, name_space, name, value, 128, &written)) {
      return std::wstring(L"(none)");
    }
    return std::wstring(value);
  };
  EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
            L"PerMonitorV2, PerMonitor");
  EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
            L"true/pm");
  ReleaseActCtx(activation);
}

// A program file in a folder named with characters that code page 936 lacks. Where the ANSI
// code page cannot hold the name (Thai under 936 and under 1252, emoji under 936), the module
// path arrives with a '?' in its place and names no folder: the warning comes before the main
// window, which opens once it is closed. Under UTF-8 every name is held: no warning.
struct FolderCase {
  const char* what;
  const char* name;  // in UTF-8
  friend void PrintTo(const FolderCase& row, std::ostream* out) { *out << row.what; }
};

class StartupCheckTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(StartupCheckTest, WarnsBeforeTheWindowOnlyWhenTheProgramFolderIsNotFound) {
  const std::string name = GetParam().name;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"Tovrel-" + testing::Utf16(name) + L"-" +
                              std::to_wstring(GetCurrentProcessId());
  if (!CreateDirectoryW(folder.c_str(), nullptr)) {
    GTEST_SKIP() << "the file system cannot hold the folder's name";
  }
  const std::wstring exe = folder + L"\\tovrel.exe";
  ASSERT_TRUE(CopyFileW(Wide(g_exe).c_str(), exe.c_str(), TRUE));
  {
    Program program(exe, folder, false);
    if (testing::AnsiHolds(name)) {
      ASSERT_TRUE(program.WaitForWindow()) << "the main window did not open";
      EXPECT_FALSE(program.AnyBoxOpen()) << "a warning for a folder that is there";
    } else {
      const HWND box = program.WaitForBox("Error");
      ASSERT_NE(box, nullptr) << "no start-up warning";
      EXPECT_EQ(BoxText(box), "GetModuleName failed. Will use folder of exe file.");
      EXPECT_TRUE(TopLevelWindows(program.ProcessId(), kMainWindowClass).empty())
          << "the main window opened before the warning was closed";
      EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
      Click(GetDlgItem(box, IDOK));
      ASSERT_TRUE(program.WaitForWindow()) << "the main window did not open after the warning";
      EXPECT_FALSE(program.AnyBoxOpen());
    }
    PostMessageA(program.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0);
  }
  DeleteFileW(exe.c_str());
  RemoveDirectoryW(folder.c_str());
}

INSTANTIATE_TEST_SUITE_P(Folders, StartupCheckTest,
                         ::testing::Values(FolderCase{"thai", "ก"}, FolderCase{"emoji", "😀"},
                                           FolderCase{"hangul", "한국"},
                                           FolderCase{"latin_and_middle_dot", "ñß・"},
                                           FolderCase{"all_of_them", "相册😀한ñß・"}),
                         [](const ::testing::TestParamInfo<FolderCase>& param) {
                           return std::string(param.param.what);
                         });

}  // namespace
}  // namespace tovrel::driver

int main(int argc, char** argv) {
  // The stand-in browser of LinkTest: --record-url FILE URL adds the URL to FILE as a line.
  if (argc == 4 && std::string(argv[1]) == "--record-url") {
    std::FILE* file = std::fopen(argv[2], "ab");
    if (file == nullptr) return 1;
    std::fputs(argv[3], file);
    std::fputc('\n', file);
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
