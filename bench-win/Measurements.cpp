#include "bench-win/Measurements.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app-win/MainRequestWindow.h"
#include "app-win/MainWindow.h"
#include "platform-win/Locale.h"
#include "platform-win/Process.h"
#include "platform-win/Win32Calls.h"
#include "platform-win/WinFileSystem.h"
#include "rename/RenameRequest.h"
#include "util/NameOrder.h"
#include "util/ShellText.h"
#include "util/TextCase.h"

namespace tovrel::bench {
namespace {

using Steady = std::chrono::steady_clock;

double Between(Steady::time_point start, Steady::time_point end) {
  return std::chrono::duration<double>(end - start).count();
}

// The program's texts as main.cpp holds them: in the ANSI code page.
TTexts ProgramTexts() {
  return TTexts([](std::string_view utf8) { return AnsiFromUtf8(utf8); });
}

bool EndsWithExtension(const char* name) {
  const char* dot = std::strrchr(name, '.');
  return dot != nullptr && EqualIgnoringAsciiCase(dot, kExtension);
}

// The system's calls as the program makes them, with the time at which each search of a
// folder began: the batch's listing, then the reading that confirms its renames. Every
// other call is the gate's own.
class StampedCalls : public Win32Calls {
 public:
  std::vector<Steady::time_point> searches;

  HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) override {
    searches.push_back(Steady::now());
    return Win32Calls::FindFirstFileA(pattern, data);
  }
};

// What the boxes of one batch were asked, and when.
struct TBoxes {
  bool asked = false;
  Steady::time_point asked_at;
  std::string summary;
  bool summary_has_details = false;
  Steady::time_point summary_at;
};

// The start of the reading that confirmed the renames: the last search after the question;
// none when the batch read the folder only once.
Steady::time_point ConfirmStart(const StampedCalls& calls, const TBoxes& boxes) {
  for (auto at = calls.searches.rbegin(); at != calls.searches.rend(); ++at) {
    if (*at > boxes.asked_at) return *at;
  }
  return boxes.summary_at;
}

// The run's times, once its boxes tell that it asked and renamed all `count` photos.
TMeasurement Measured(Steady::time_point start, const StampedCalls& calls, const TBoxes& boxes,
                      int count) {
  const TTexts texts = ProgramTexts();
  const std::string expected =
      texts[TTextId::kSummaryBefore] + std::to_string(count) + texts[TTextId::kSummaryAfter];
  if (!boxes.asked) throw std::runtime_error("the batch asked no question: " + boxes.summary);
  if (boxes.summary != expected || boxes.summary_has_details)
    throw std::runtime_error("the batch did not rename every photo: " + boxes.summary);
  TMeasurement result;
  result.seconds = Between(start, boxes.summary_at);
  result.listing_seconds = Between(start, boxes.asked_at);
  result.confirm_seconds = Between(ConfirmStart(calls, boxes), boxes.summary_at);
  return result;
}

// A window without a screen that answers Yes and keeps the summary.
class HeadlessWindow : public RequestWindow {
 public:
  HeadlessWindow(TBenchMode mode, const std::string& folder, TBoxes& boxes)
      : mode_(mode), folder_(folder), boxes_(boxes) {}

  std::optional<std::string> InputText(TRequestInput field) override {
    return BenchInput(field, folder_);
  }
  std::optional<TRenameMode> ChosenMode() override { return RenameModeOf(mode_); }
  void SetStatusText(const std::string& text) override { status_ = text; }
  void SetStatusVisible(bool) override {}
  void ShowMessage(const std::string& text) override { ShowReport(text, nullptr); }
  bool AskYesNo(const std::string&, const std::string&, TDetailRows*) override {
    boxes_.asked = true;
    boxes_.asked_at = Steady::now();
    return true;
  }
  void ShowReport(const std::string& text, TDetailRows* details) override {
    boxes_.summary_at = Steady::now();
    boxes_.summary = text;
    boxes_.summary_has_details = details != nullptr;
  }
  bool OfferUndo(const std::string& text, const std::string&, TDetailRows* details) override {
    ShowReport(text, details);
    return false;
  }
  void ProcessMessages() override {}
  bool StopRequested() override { return false; }

 private:
  TBenchMode mode_;
  std::string folder_;
  TBoxes& boxes_;
  std::string status_;
};

// The main window's own request window, whose boxes answer at once without showing: Yes to
// the question, and the summary closed with OK (no undo). Everything else, the texts read
// from the controls, the status label and the pacing of the window's events, is
// MainRequestWindow's. When the click's request is over, however it ended, it closes the
// main window, as a user would who is done.
class AnsweringRequestWindow : public MainRequestWindow {
 public:
  AnsweringRequestWindow(MainWindow& main_window, TBoxes& boxes)
      : MainRequestWindow(main_window), main_window_(main_window), boxes_(boxes) {}
  ~AnsweringRequestWindow() override { PostMessageA(main_window_.Handle(), WM_CLOSE, 0, 0); }
  AnsweringRequestWindow(const AnsweringRequestWindow&) = delete;
  AnsweringRequestWindow& operator=(const AnsweringRequestWindow&) = delete;

  void ShowMessage(const std::string& text) override {
    if (BeforeBox()) CloseNotice(text, nullptr);
  }
  bool AskYesNo(const std::string&, const std::string&, TDetailRows*) override {
    if (!BeforeBox()) return false;
    boxes_.asked = true;
    boxes_.asked_at = Steady::now();
    return true;
  }
  void ShowReport(const std::string& text, TDetailRows* details) override {
    if (BeforeBox()) CloseNotice(text, details);
  }
  bool OfferUndo(const std::string& text, const std::string&, TDetailRows* details) override {
    ShowReport(text, details);
    return false;
  }

 private:
  // What MainRequestWindow does before each box it opens: the newest status text shown and
  // the pending messages handled, unless the window has been closed.
  bool BeforeBox() {
    FlushStatusText();
    main_window_.ProcessPendingMessages();
    return !main_window_.Closed() && !main_window_.StopRequested();
  }
  // The notice is read and closed with OK.
  void CloseNotice(const std::string& text, TDetailRows* details) {
    boxes_.summary_at = Steady::now();
    boxes_.summary = text;
    boxes_.summary_has_details = details != nullptr;
  }

  MainWindow& main_window_;
  TBoxes& boxes_;
};

// Handles the window's messages for `milliseconds`: it is shown, painted and idle.
void Settle(MainWindow& main_window, int milliseconds) {
  const Steady::time_point until = Steady::now() + std::chrono::milliseconds(milliseconds);
  while (Steady::now() < until) {
    main_window.ProcessPendingMessages();
    Sleep(10);
  }
}

}  // namespace

std::vector<std::string> ListBatch(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  // A pattern of the system's own matches short 8.3 names too (DSCN~1.JPG of a .jpeg), so
  // each name's extension is tested here as well.
  const HANDLE search = FindFirstFileA((folder + "*" + kExtension).c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    constexpr DWORD kNotOfBatch =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    do {
      if ((found.dwFileAttributes & kNotOfBatch) == 0 && EndsWithExtension(found.cFileName))
        names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  const TCodePage cp = ActiveCodePage();
  std::vector<std::uint32_t> places(names.size());
  std::iota(places.begin(), places.end(), std::uint32_t{0});
  NameOrderSort(
      places, [&names](std::uint32_t place) { return std::string_view(names[place]); }, cp);
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (const std::uint32_t place : places) sorted.push_back(std::move(names[place]));
  return sorted;
}

TMeasurement RunFloor(TBenchMode mode, const std::string& folder) {
  const Steady::time_point start = Steady::now();
  const std::vector<std::string> names = ListBatch(folder);
  TMeasurement result;
  result.listing_seconds = Between(start, Steady::now());
  const int width = static_cast<int>(std::to_string(names.size()).size());
  std::string from;
  std::string to;
  for (std::size_t i = 0; i < names.size(); ++i) {
    from.assign(folder).append(names[i]);
    to.assign(folder).append(FloorNewName(mode, names[i], static_cast<int>(i + 1), width));
    // The entry is still a file, not a folder put in its place since the listing: a safe
    // rename asks the system that much before each one, as the program does.
    const DWORD attributes = GetFileAttributesA(from.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      MoveFileA(from.c_str(), to.c_str());
  }
  result.seconds = Between(start, Steady::now());
  return result;
}

TMeasurement RunEngine(TBenchMode mode, const std::string& folder, int count) {
  const TCodePage cp = ActiveCodePage();
  const TTexts texts = ProgramTexts();
  StampedCalls calls;
  WinFileSystem file_system(cp, calls);
  TBoxes boxes;
  HeadlessWindow window(mode, folder, boxes);
  const Steady::time_point start = Steady::now();
  RunRenameRequest(window, file_system, texts, cp);
  return Measured(start, calls, boxes, count);
}

TMeasurement RunWindow(TBenchMode mode, const std::string& folder, int count) {
  const TCodePage cp = ActiveCodePage();
  const TTexts texts = ProgramTexts();
  StampedCalls calls;
  WinFileSystem file_system(cp, calls);
  TBoxes boxes;
  // The window's class goes with the window, so that another run in this process can
  // register it again. Made first, it goes last.
  struct TClassRegistration {
    ~TClassRegistration() { UnregisterClassA(kMainWindowClass, GetModuleHandleA(nullptr)); }
  } registration;
  MainWindow main_window(GetModuleHandleA(nullptr), file_system, texts, cp,
                         ApplicationTitle(ModulePath(), kWindowsSeparators, cp));
  main_window.SetRequestWindowMaker([&boxes](MainWindow& window) {
    return std::make_unique<AnsweringRequestWindow>(window, boxes);
  });
  if (!main_window.Create()) throw std::runtime_error("the main window was not created");
  main_window.Show(SW_SHOWNORMAL);
  Settle(main_window, 300);
  // What the browse step does with the file the user chose.
  main_window.ChooseSample(folder + PhotoName(1));
  const TControl radios[] = {kSerialRadio, kSuffixRadio, kReplaceRadio};
  SendMessageA(main_window.Control(radios[static_cast<int>(mode)]), BM_CLICK, 0, 0);
  SetWindowTextA(main_window.Control(kPrefixField), kPrefix);
  SetWindowTextA(main_window.Control(kSuffixField), kSuffix);
  SetWindowTextA(main_window.Control(kFindField), kFind);
  SetWindowTextA(main_window.Control(kReplaceField), kReplacement);
  Settle(main_window, 100);
  if (SendMessageA(main_window.Control(radios[static_cast<int>(mode)]), BM_GETCHECK, 0, 0) !=
      BST_CHECKED)
    throw std::runtime_error("the click did not choose the mode");
  // The click arrives as a user's does, through the message loop, which ends when the
  // request is over and has closed the window.
  const Steady::time_point start = Steady::now();
  PostMessageA(main_window.Control(kRenameButton), BM_CLICK, 0, 0);
  main_window.RunMessageLoop();
  return Measured(start, calls, boxes, count);
}

}  // namespace tovrel::bench
