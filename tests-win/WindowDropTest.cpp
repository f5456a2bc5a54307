// Files dropped on the main window. A drop cannot come from another process (an HDROP is
// memory of the process it was made in, and Explorer's drag and drop has no stand-in under
// Wine), so this test makes the real window in its own process and hands its window
// procedure a drop built as the shell builds one: a DROPFILES header, then each path in
// UTF-16 ended by NUL, and a second NUL after the last.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "app-win/MainWindow.h"
#include "platform-win/Locale.h"
#include "platform-win/WinFileSystem.h"
#include "rename/Texts.h"
#include "tests-win/support/WinTempFolder.h"
#include "tests/support/CaseName.h"

namespace tovrel {
namespace {

using testing::Utf16;

// A drop of `paths` as the shell hands one to a window. The window's handler frees it.
HDROP MakeDrop(const std::vector<std::wstring>& paths) {
  std::wstring list;
  for (const std::wstring& path : paths) list += path + L'\0';
  list += L'\0';
  const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::copy(list.begin(), list.end(),
            reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES)));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

std::string TextOf(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The message box that opens on this process's main thread while the window handles a
// drop: its text is kept, and it is closed with OK. A thread of its own watches for it, as
// the box runs its own message loop inside the handler.
class BoxWatcher {
 public:
  BoxWatcher() : thread_([this] { Watch(); }) {}
  ~BoxWatcher() { Text(); }
  // The text of the box that opened, or empty; waits for the watch to end.
  std::string Text() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return text_;
  }

 private:
  void Watch() {
    for (int i = 0; i < 2000 && !stop_; ++i) {
      HWND box = nullptr;
      EnumWindows(
          [](HWND window, LPARAM found) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            char name[16] = {};
            GetClassNameA(window, name, sizeof name);
            if (process != GetCurrentProcessId() || std::string(name) != "#32770" ||
                !IsWindowVisible(window)) {
              return TRUE;
            }
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&box));
      if (box != nullptr) {
        // The message is the box's longest static text.
        EnumChildWindows(
            box,
            [](HWND child, LPARAM longest) -> BOOL {
              char name[16] = {};
              GetClassNameA(child, name, sizeof name);
              auto& text = *reinterpret_cast<std::string*>(longest);
              const std::string each = TextOf(child);
              if (std::string(name) == "Static" && each.size() > text.size()) text = each;
              return TRUE;
            },
            reinterpret_cast<LPARAM>(&text_));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::atomic<bool> stop_{false};
  std::string text_;
  std::thread thread_;
};

struct DropCase {
  const char* what;
  std::vector<const char*> dropped;  // names in the test folder, in UTF-8
  const char* sample;                // the name that becomes the sample; null: none
  const char* extension;
  const char* message;  // the box that opens; null: none
};

// A failure names its row.
void PrintTo(const DropCase& row, std::ostream* out) {
  *out << row.what;
}

// A character of Thai, which code page 936 lacks.
constexpr char kThaiKoUtf8[] = "\xE0\xB8\x81";

// The one main window of the process (its class is registered once a process), made on
// first use; null without an X display.
MainWindow* TheWindow() {
  struct Shared {
    Shared() {
      const char* display = std::getenv("DISPLAY");
      if (display == nullptr || *display == '\0') return;
      window =
          std::make_unique<MainWindow>(GetModuleHandleA(nullptr), file_system, texts, cp, "tovrel");
      if (!window->Create()) {
        ADD_FAILURE() << "cannot create the window: " << GetLastError();
        window.reset();
      }
    }
    TCodePage cp = ActiveCodePage();
    TTexts texts{[](std::string_view utf8) { return AnsiFromUtf8(utf8); }};
    WinFileSystem file_system{cp};
    std::unique_ptr<MainWindow> window;
  };
  static Shared shared;
  return shared.window.get();
}

class WindowDropTest : public ::testing::TestWithParam<DropCase> {
 protected:
  void SetUp() override {
    window_ = TheWindow();
    if (window_ == nullptr) GTEST_SKIP() << "no window without an X display (DISPLAY)";
    GetCurrentDirectoryA(sizeof start_directory_, start_directory_);
    folder_.AddFolder("sub");
    for (const char* name : {"photo 1.JPG", "b.txt", "hidden.txt", "base.log"}) {
      folder_.AddFile(name);
    }
    folder_.AddFile(AnsiFromUtf8("报告.2012.Doc"));
    ASSERT_TRUE(SetFileAttributesA((folder_.path() + "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
    const std::wstring thai = Folder() + Utf16(kThaiKoUtf8) + L".txt";
    const HANDLE file = CreateFileW(thai.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    // The fields as a browse step before the drop left them.
    window_->ChooseSample(folder_.path() + "base.log");
  }

  void TearDown() override {
    // The folder cannot be removed while it is the current directory.
    if (window_ != nullptr) SetCurrentDirectoryA(start_directory_);
  }

  std::wstring Folder() const { return testing::WidePath(folder_.path()); }
  std::string Field(TControl control) const { return TextOf(window_->Control(control)); }

  MainWindow* window_ = nullptr;
  char start_directory_[MAX_PATH] = {};
  testing::WinTempFolder folder_{"Dropped"};
};

TEST_P(WindowDropTest, ChoosesTheOneDroppedFileAsBrowsingDoes) {
  const DropCase& row = GetParam();
  bool thai = false;
  std::vector<std::wstring> paths;
  for (const char* name : row.dropped) {
    thai = thai || std::string(name).find(kThaiKoUtf8) != std::string::npos;
    paths.push_back(Folder() + Utf16(name));
  }
  if (thai && testing::WidePath(AnsiFromUtf8(kThaiKoUtf8)) == Utf16(kThaiKoUtf8)) {
    GTEST_SKIP() << "the ANSI code page holds the file's name";
  }

  BoxWatcher watcher;
  SendMessageW(window_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
  EXPECT_EQ(watcher.Text(), row.message == nullptr ? "" : AnsiFromUtf8(row.message));

  // A refused drop leaves the fields as they were.
  const std::string sample = row.sample == nullptr ? "base.log" : AnsiFromUtf8(row.sample);
  EXPECT_EQ(Field(kSampleField), folder_.path() + sample);
  EXPECT_EQ(Field(kFolderField), folder_.path());
  EXPECT_EQ(window_->FolderBytes(), folder_.path());
  EXPECT_EQ(Field(kExtensionField), row.sample == nullptr ? ".log" : row.extension);
  EXPECT_EQ(window_->ExtensionBytes(), Field(kExtensionField));
}

INSTANTIATE_TEST_SUITE_P(
    Drops, WindowDropTest,
    ::testing::Values(
        DropCase{"one file", {"photo 1.JPG"}, "photo 1.JPG", ".jpg", nullptr},
        DropCase{"a Chinese name", {"报告.2012.Doc"}, "报告.2012.Doc", ".doc", nullptr},
        DropCase{"several files are refused", {"b.txt", "photo 1.JPG"}, nullptr, "", nullptr},
        DropCase{"a folder and a file are refused", {"sub", "photo 1.JPG"}, nullptr, "", nullptr},
        DropCase{"a folder is refused", {"sub"}, nullptr, "", nullptr},
        DropCase{"a missing file is refused", {"gone.txt"}, nullptr, "", nullptr},
        DropCase{"a hidden file",
                 {"hidden.txt"},
                 nullptr,
                 "",
                 "隐藏文件不会被改名，请选择一个不隐藏的文件"},
        DropCase{"a name the code page lacks",
                 {"\xE0\xB8\x81.txt"},
                 nullptr,
                 "",
                 "文件的路径中有当前字符集无法表示的字符，无法选择这个文件"}),
    testing::CaseName());

// The window takes drops (Explorer drops only on a window that says so), and the drop's
// folder becomes the current directory, as a browsed file's does.
TEST_F(WindowDropTest, AcceptsFilesAndMakesTheFolderTheCurrentDirectory) {
  EXPECT_NE(GetWindowLongA(window_->Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  folder_.AddFile("sub\\c.txt");
  SendMessageW(window_->Handle(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({Folder() + L"sub\\c.txt"})), 0);
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof current, current);
  EXPECT_EQ(std::string(current) + "\\", folder_.path() + "sub\\");
  EXPECT_EQ(window_->FolderBytes(), folder_.path() + "sub\\");
}

}  // namespace
}  // namespace tovrel
