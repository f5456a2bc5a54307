#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app-win/ControlIds.h"
#include "app-win/GivenSample.h"
#include "rename/FileSystem.h"
#include "rename/Texts.h"
#include "util/CodePage.h"

namespace tovrel {

class MainRequestWindow;

// The main window: the sample, folder and extension fields that only the browse step
// fills, the three modes with their texts, the Rename button, the status label and the
// link to the maker's web page. Every control is a native control at its designed pixel
// rectangle, scaled to the DPI of the window's monitor (at 96 DPI exactly as designed); texts
// are bytes of the ANSI code page `cp`.
class MainWindow {
 public:
  MainWindow(HINSTANCE instance, FileSystem& file_system, const TTexts& texts, TCodePage cp,
             std::string title);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates the window and its controls, hidden; false when the system refuses.
  bool Create();
  // Shows the window in the show state the program was started with.
  void Show(int show_command);
  // Runs the message loop until the window is gone, and returns the exit code.
  int RunMessageLoop();
  // Handles every pending message, then returns. A request to end the program that it
  // meets is left in the queue for the message loop.
  void ProcessPendingMessages();

  // Makes the window through which a click on Rename runs its request. Without one it is a
  // MainRequestWindow, whose boxes the user answers; the benchmark's answers them itself.
  using RequestWindowMaker = std::function<std::unique_ptr<MainRequestWindow>(MainWindow&)>;
  void SetRequestWindowMaker(RequestWindowMaker maker) { request_window_maker_ = std::move(maker); }

  void RenameClicked();
  void BrowseClicked();
  void HomepageClicked();
  // What the browse step does with the chosen file's full path: fills the sample, folder
  // and extension fields and makes the folder the current directory.
  void ChooseSample(const std::string& path);
  // Takes the sample that the program was handed from outside as the browse step takes a
  // chosen file, once the message loop runs: a box it shows then opens over the window.
  void GiveSample(TGivenSample sample);

  HWND Handle() const { return window_; }
  HWND Control(TControl control) const { return controls_[control]; }
  const std::string& Title() const { return title_; }
  TCodePage CodePage() const { return cp_; }
  const TTexts& Texts() const { return texts_; }
  const std::string& FolderBytes() const { return folder_bytes_; }
  const std::string& ExtensionBytes() const { return extension_bytes_; }
  // The user closed the window while a request ran; it ends when the request has ended.
  bool Closed() const { return closed_; }
  // The session ends: a running request stops between two files.
  bool StopRequested() const { return stop_requested_; }
  // A batch or undo renames files while `running`; Esc then asks it to stop.
  void SetRunning(bool running);
  // The user pressed Esc during the running batch or undo, or closed the window: it stops
  // between two files.
  bool CancelRequested() const { return cancel_requested_ || closed_; }
  // Sizes a label to its caption, as the layout's labels do.
  void FitLabel(TControl control);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR id, DWORD_PTR main_window);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleControlMessage(HWND control, UINT message, WPARAM wparam, LPARAM lparam);
  // The link as a tab stop: Enter and Space open it, and it shows when it has the focus.
  LRESULT HandleLinkMessage(HWND link, UINT message, WPARAM wparam, LPARAM lparam);
  void Dispatch(MSG& message);

  // The fonts at the window's DPI.
  void CreateFonts();
  void DeleteFonts();
  HFONT FontOf(TControl control) const;
  // Scales the layout and its fonts to `dpi` and gives the window the rectangle that the
  // system suggested for it.
  void ApplyDpi(UINT dpi, const RECT& suggested);
  bool CreateControls();
  void AddHint();
  void OnCommand(int id, int code);
  // The sample taken from files dropped on the window, as the browse step takes a file.
  void FilesDropped(HDROP drop);
  void TakeGivenSample(const TGivenSample& sample);
  // The browse step's checks of a chosen file, then the fields.
  void TakeSample(const std::string& path);
  LRESULT OnControlColour(HDC dc, HWND control);
  // Ends the window now, or, while a handler runs, as soon as it has returned.
  void CloseWhenIdle();

  // The mode buttons as a radio group of a dialog: the selected one, or the first while
  // none is, is the group's tab stop, and the arrow keys select the modes round the group.
  void SelectMode(TControl radio);
  void UpdateRadioTabStops();
  void StepMode(HWND from, int step);

  // The window at its designed place and size when they fit the work area, otherwise
  // moved, and made smaller if need be, to fit it.
  void PlaceOnScreen();
  SIZE ContentSize() const;
  // Scroll bars for the part of the layout that a smaller window cannot show.
  void UpdateScrollBars();
  void ScrollBy(int bar, int request, int track);
  void ScrollTo(int x, int y);

  HINSTANCE instance_;
  FileSystem& file_system_;
  const TTexts& texts_;
  TCodePage cp_;
  std::string title_;
  RequestWindowMaker request_window_maker_;
  HWND window_ = nullptr;
  // The DPI of the window's monitor, which the designed layout is scaled to.
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::array<HWND, kControlCount> controls_{};
  HWND tooltip_ = nullptr;
  HFONT window_font_ = nullptr;
  HFONT heading_font_ = nullptr;
  HFONT link_font_ = nullptr;
  HWND focus_ = nullptr;  // the control that had the focus when the window was deactivated
  int scroll_x_ = 0;
  int scroll_y_ = 0;
  bool updating_scroll_bars_ = false;
  // A radio button that gets the focus from the keyboard tells the window it was clicked;
  // here only a click or the arrow keys select a mode.
  bool focusing_radio_ = false;

  std::string last_choice_;    // the exact bytes of the last chosen file's path
  TGivenSample given_sample_;  // handed over, and taken once the message loop runs
  // The exact bytes of the folder and extension that the browse step chose.
  std::string folder_bytes_;
  std::string extension_bytes_;
  bool busy_ = false;
  bool closed_ = false;
  bool stop_requested_ = false;
  bool running_ = false;
  bool cancel_requested_ = false;
};

}  // namespace tovrel
