#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel::driver {

// `utf8` in the ANSI code page, as the program holds its texts.
std::string Ansi(std::string_view utf8);
// ANSI bytes as UTF-16.
std::wstring Wide(std::string_view ansi);

// Waits until `ready` holds, checking every few milliseconds; false when `seconds` pass first.
bool WaitFor(const std::function<bool()>& ready, double seconds = 10);

// The text of another process's window or control, as bytes of the ANSI code page.
std::string TextOf(HWND window);
// Sets it, as a program would with WM_SETTEXT.
void SetTextOf(HWND window, const std::string& text);
// Types `text`, bytes of the ANSI code page, into a control character by character, each
// as the WM_CHAR of its UTF-16 units, as the keyboard sends characters to a Unicode control.
void Type(HWND control, const std::string& text);
// Types `utf8`, which may hold characters that the ANSI code page cannot.
void TypeUnicode(HWND control, std::string_view utf8);
// Presses a button from outside: BM_CLICK, posted, as a click that the program handles in
// its own time.
void Click(HWND button);
// Posts a key press (WM_KEYDOWN and WM_KEYUP) to `window`.
void PressKey(HWND window, WPARAM key);
std::string ClassOf(HWND window);
// `window`'s rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);

// The visible top-level windows of the process `process_id` whose class is `class_name`.
std::vector<HWND> TopLevelWindows(DWORD process_id, const char* class_name);

// A running tovrel.exe and its main window.
class Program {
 public:
  // Starts `exe` with `directory` as its current directory and `arguments` after its name on
  // its command line and, if asked to, waits for its main window.
  Program(const std::wstring& exe, const std::wstring& directory, bool wait_for_window = true,
          const std::wstring& arguments = L"");
  // Ends the program if it still runs.
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return window_ != nullptr; }
  // Waits for the main window to be shown; false when it is not shown in time.
  bool WaitForWindow();
  HWND Window() const { return window_; }
  DWORD ProcessId() const { return process_.dwProcessId; }
  // The control of the layout with the given place in TControl.
  HWND Control(int control) const;
  // The control that has the keyboard focus in the program.
  HWND Focus() const;

  // The message box or dialog of the program that is open now and whose caption is
  // `caption`, waiting for it to open; null when none opens.
  HWND WaitForBox(const std::string& caption) const;
  // The open-file dialog, waiting for it to open; null when none opens.
  HWND WaitForOpenDialog() const;
  // Whether any dialog or box of the program is open.
  bool AnyBoxOpen() const;

  // Waits for the program to end and returns its exit code; -1 when it does not end in time.
  int WaitForExit(double seconds = 10);

  // Browses through the open-file dialog: types `path` into its file-name box and presses
  // Open. False when the dialog did not open or did not close.
  bool Browse(const std::string& path);
  // The same with a path given in UTF-8, which may name a file whose path the ANSI code page
  // cannot hold, as a user would choose it in the dialog.
  bool BrowseUnicode(std::string_view utf8_path);

 private:
  bool BrowseWide(const std::wstring& path);

  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

// The text of a message box: its static control that holds the message.
std::string BoxText(HWND box);

// A list-view of another process, read through memory lent by that process: the list's
// messages carry pointers, which only the list's own process can follow. Texts are bytes of
// the ANSI code page.
class RemoteList {
 public:
  explicit RemoteList(HWND list);
  ~RemoteList();
  RemoteList(const RemoteList&) = delete;
  RemoteList& operator=(const RemoteList&) = delete;

  // Whether the memory could be lent.
  bool Ready() const { return memory_ != nullptr; }
  int Count() const;
  std::string Text(int row, int column) const;
  // The text of `column` in every row, from the top.
  std::vector<std::string> Column(int column) const;
  std::string Title(int column) const;
  // The arrow that the title of `column` shows: 1 up, -1 down, 0 none.
  int SortArrow(int column) const;
  // The row at the top of the list's view.
  int TopIndex() const;
  // Clicks the title of `column` with the mouse's messages.
  void ClickTitle(int column) const;

 private:
  // Sends `message` with `size` bytes of `data` in the lent memory as its lparam, and reads
  // them back into `data`; returns the list's answer.
  LRESULT SendWithData(HWND window, UINT message, WPARAM wparam, void* data,
                       std::size_t size) const;
  // The lent memory: a structure of up to kStructBytes, then a text buffer.
  static constexpr std::size_t kStructBytes = 256;
  static constexpr std::size_t kTextBytes = 4096;

  HWND list_;
  HANDLE process_ = nullptr;
  char* memory_ = nullptr;  // an address in the list's process
};

}  // namespace tovrel::driver
