#pragma once

#include <windows.h>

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
// Types `text` into a control character by character; a double-byte character goes as its
// two bytes, one WM_CHAR each.
void Type(HWND control, const std::string& text);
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

 private:
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

// The text of a message box: its static control that holds the message.
std::string BoxText(HWND box);

}  // namespace tovrel::driver
