/*
 * Drives another process's windows from outside: it starts the program, finds its windows by
 * process and class, and acts on them with window messages alone. Input such as clicks, keys and
 * characters is mostly posted and handled later, so callers follow it with a polling wait; reads
 * and text changes are sent with a timeout, so they have taken effect when the call returns.
 * Program owns the process handles and remembers the main window that its other lookups start
 * from. RemoteList reads a list-view through a block of memory allocated inside the list's own
 * process, which all its structure-carrying messages share.
 */
#include "tests-win/WindowDriverSupport.h"

#include <commctrl.h>

#include <chrono>
#include <thread>

#include "app-win/ControlIds.h"

namespace tovrel::driver {
namespace {

// The open-file dialog's file-name box.
constexpr int kFileNameBox = 0x47C;
// A program that stops answering fails the test instead of hanging it.
constexpr UINT kAnswerTimeoutMs = 5000;

// The first call only measures, the second converts. Lengths are passed explicitly, so no
// terminator is counted: the four UTF-8 bytes of an emoji give a size of 2, its surrogate pair.
// Empty input measures 0 and gives an empty string.
std::wstring Widen(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  const int wide_size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), wide_size);
  return wide;
}

}  // namespace

// Goes through UTF-16 because Windows has no direct conversion between two code pages. A character
// that the ANSI code page lacks is replaced by a default character, so the result may not convert
// back.
std::string Ansi(std::string_view utf8) {
  const std::wstring wide = Widen(utf8);
  const int wide_size = static_cast<int>(wide.size());
  const int size =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), wide_size, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(size), '\0');
  // The last two arguments have to be null: when the ANSI code page is UTF-8, the call fails if
  // either is given.
  WideCharToMultiByte(CP_ACP, 0, wide.data(), wide_size, ansi.data(), size, nullptr, nullptr);
  return ansi;
}

std::wstring Wide(std::string_view ansi) {
  const int size = static_cast<int>(ansi.size());
  const int wide_size = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), wide_size);
  return wide;
}

// `ready` is checked before the clock, so a condition that already holds succeeds even with
// `seconds` at 0. The time limit is looked at only between checks; a slow `ready` can overrun it.
bool WaitFor(const std::function<bool()>& ready, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string TextOf(HWND window) {
  char text[4096] = {};
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                           SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &length)) {
    return std::string();
  }
  // The answer counts the characters copied without the terminator. The cap keeps the length
  // inside the buffer, so a text is cut at 4095 bytes.
  return std::string(text, std::min<std::size_t>(length, sizeof text - 1));
}

void SetTextOf(HWND window, const std::string& text) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                      SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result);
}

namespace {

// Posting keeps the characters in order but returns before the control has handled them. The wide
// call hands over each UTF-16 unit unconverted; the final 1 is the repeat count.
void TypeWide(HWND control, const std::wstring& text) {
  // An emoji goes as its two surrogates, one WM_CHAR each.
  for (const wchar_t unit : text) PostMessageW(control, WM_CHAR, unit, 1);
}

}  // namespace

void Type(HWND control, const std::string& text) {
  TypeWide(control, Wide(text));
}

void TypeUnicode(HWND control, std::string_view utf8) {
  TypeWide(control, Widen(utf8));
}

void Click(HWND button) {
  // Sending this instead would block until the button's handler returns, which for a button that
  // opens a modal box is only after the box closes.
  PostMessageA(button, BM_CLICK, 0, 0);
}

// The lparam is built as the keyboard's would be: repeat count 1 in the low word, the scan code
// from bit 16, and for the release bits 30 and 31, meaning "was down" and "going up". With scan
// code 0x0F the pair is 0x000F0001 and 0xC00F0001.
void PressKey(HWND window, WPARAM key) {
  const UINT scan = MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
  PostMessageA(window, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
  PostMessageA(window, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // The rectangle is converted as two points, its top-left and bottom-right corners. The null
  // source window stands for screen coordinates.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::vector<HWND> TopLevelWindows(DWORD process_id, const char* class_name) {
  struct Search {
    DWORD process_id;
    const char* class_name;
    std::vector<HWND> found;
  } search{process_id, class_name, {}};
  // The callback cannot capture, so the search travels through the LPARAM. EnumWindows returns
  // only after the last callback, so the local's address stays valid throughout.
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& each = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        // Hidden windows are left out, so waiting for a window through this function means waiting
        // until it is shown.
        if (owner == each.process_id && IsWindowVisible(window) &&
            ClassOf(window) == each.class_name) {
          each.found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

Program::Program(const std::wstring& exe, const std::wstring& directory, bool wait_for_window,
                 const std::wstring& arguments) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // The quotes keep a path with spaces together as the program's first argument.
  std::wstring command = L"\"" + exe + L"\"";
  if (!arguments.empty()) command += L" " + arguments;
  // CreateProcessW may write into its command line, so it gets the string's own mutable buffer.
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.c_str(), &startup, &process_)) {
    // A null process handle marks a failed start; WaitForWindow and the destructor return at once
    // on it.
    process_ = PROCESS_INFORMATION{};
    return;
  }
  if (wait_for_window) WaitForWindow();
}

bool Program::WaitForWindow() {
  if (process_.hProcess == nullptr) return false;
  return WaitFor([this] {
    const std::vector<HWND> windows = TopLevelWindows(process_.dwProcessId, kMainWindowClass);
    if (!windows.empty()) window_ = windows.front();
    return window_ != nullptr;
  });
}

// Ends the program in steps: a polite WM_CLOSE, up to five seconds to obey, then termination with
// exit code 99. A program that has already ended only has its handles closed.
Program::~Program() {
  if (process_.hProcess == nullptr) return;
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 5000) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      // TerminateProcess returns before the process is gone. Waiting here lets a caller delete the
      // program file afterwards, as StartupCheckTest does.
      WaitForSingleObject(process_.hProcess, 5000);
    }
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND Program::Control(int control) const {
  return GetDlgItem(window_, ControlId(static_cast<TControl>(control)));
}

HWND Program::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // Asks about the process's first thread, so it sees the focus only in windows of that thread. If
  // the call fails, the zeroed structure yields null.
  GetGUIThreadInfo(process_.dwThreadId, &info);
  return info.hwndFocus;
}

HWND Program::WaitForBox(const std::string& caption) const {
  HWND box = nullptr;
  WaitFor([&] {
    // "#32770" is the window class of the system's dialogs, message boxes included.
    for (HWND each : TopLevelWindows(process_.dwProcessId, "#32770")) {
      if (TextOf(each) == caption) box = each;
    }
    return box != nullptr;
  });
  return box;
}

HWND Program::WaitForOpenDialog() const {
  HWND dialog = nullptr;
  WaitFor([&] {
    for (HWND each : TopLevelWindows(process_.dwProcessId, "#32770")) {
      // Message boxes share the dialog class, so the file-name box is what tells the open-file
      // dialog apart.
      if (GetDlgItem(each, kFileNameBox) != nullptr) dialog = each;
    }
    return dialog != nullptr;
  });
  return dialog;
}

bool Program::AnyBoxOpen() const {
  return !TopLevelWindows(process_.dwProcessId, "#32770").empty();
}

// The process handle stays open, so the destructor can still find that the program has ended.
int Program::WaitForExit(double seconds) {
  if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0) {
    return -1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return static_cast<int>(code);
}

bool Program::Browse(const std::string& path) {
  return BrowseWide(Wide(path));
}

bool Program::BrowseUnicode(std::string_view utf8_path) {
  return BrowseWide(Widen(utf8_path));
}

bool Program::BrowseWide(const std::wstring& path) {
  Click(Control(kBrowseButton));
  const HWND dialog = WaitForOpenDialog();
  if (dialog == nullptr) return false;
  DWORD_PTR result = 0;
  // Sent rather than posted, so the path is in the box before Open is clicked. The system copies
  // WM_SETTEXT's string across processes, so a local pointer will do.
  SendMessageTimeoutW(GetDlgItem(dialog, kFileNameBox), WM_SETTEXT, 0,
                      reinterpret_cast<LPARAM>(path.c_str()), SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                      &result);
  Click(GetDlgItem(dialog, IDOK));
  // If the dialog rejects the path it stays open, and this gives false after WaitFor's default ten
  // seconds.
  return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

std::string BoxText(HWND box) {
  // The message is the box's longest static text; the icon is a static without text.
  std::string text;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM data) -> BOOL {
        auto& longest = *reinterpret_cast<std::string*>(data);
        if (ClassOf(child) == "Static") {
          const std::string each = TextOf(child);
          if (each.size() > longest.size()) longest = each;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

// On failure `memory_` stays null and Ready() is false; check that before reading texts.
// VirtualAllocEx needs the VM_OPERATION right, the copying needs read and write.
RemoteList::RemoteList(HWND list) : list_(list) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(list, &process_id);
  process_ =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process_id);
  if (process_ == nullptr) return;
  memory_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, kStructBytes + kTextBytes,
                                              MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

RemoteList::~RemoteList() {
  // Freeing needs the process handle, so it comes before the handle is closed. MEM_RELEASE
  // requires a size of 0 and frees the whole block.
  if (memory_ != nullptr) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
  if (process_ != nullptr) CloseHandle(process_);
}

// Copies the structure out, sends its remote address, and copies the changed structure back. The
// size limit of 256 bytes keeps it from running into the text buffer behind it. A timeout gives 0,
// as a refused call does.
LRESULT RemoteList::SendWithData(HWND window, UINT message, WPARAM wparam, void* data,
                                 std::size_t size) const {
  if (memory_ == nullptr || size > kStructBytes) return 0;
  WriteProcessMemory(process_, memory_, data, size, nullptr);
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wparam, reinterpret_cast<LPARAM>(memory_), SMTO_ABORTIFHUNG,
                      kAnswerTimeoutMs, &result);
  ReadProcessMemory(process_, memory_, data, size, nullptr);
  return static_cast<LRESULT>(result);
}

int RemoteList::Count() const {
  DWORD_PTR count = 0;
  SendMessageTimeoutA(list_, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &count);
  return static_cast<int>(count);
}

std::string RemoteList::Text(int row, int column) const {
  LVITEMA item{};
  item.iSubItem = column;
  // This is an address in the list's process: the list writes the text there, and it must never be
  // followed here, only read with ReadProcessMemory.
  item.pszText = memory_ + kStructBytes;
  item.cchTextMax = static_cast<int>(kTextBytes);
  const auto length = static_cast<std::size_t>(
      SendWithData(list_, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), &item, sizeof item));
  // The message answers with the text's length, so exactly that many bytes are fetched, at most
  // 4095.
  std::string text(std::min(length, kTextBytes - 1), '\0');
  ReadProcessMemory(process_, memory_ + kStructBytes, text.data(), text.size(), nullptr);
  return text;
}

std::vector<std::string> RemoteList::Column(int column) const {
  std::vector<std::string> texts;
  const int count = Count();
  for (int row = 0; row < count; ++row) texts.push_back(Text(row, column));
  return texts;
}

std::string RemoteList::Title(int column) const {
  LVCOLUMNA title{};
  title.mask = LVCF_TEXT;
  title.pszText = memory_ + kStructBytes;
  title.cchTextMax = static_cast<int>(kTextBytes);
  if (!SendWithData(list_, LVM_GETCOLUMNA, static_cast<WPARAM>(column), &title, sizeof title)) {
    return std::string();
  }
  // LVM_GETCOLUMNA answers only success or failure, not a length. So a fixed 255 bytes are read
  // and the text ends at its first zero; the zeroed last byte ends a longer title.
  char text[256] = {};
  ReadProcessMemory(process_, memory_ + kStructBytes, text, sizeof text - 1, nullptr);
  return text;
}

int RemoteList::SortArrow(int column) const {
  // This message carries no pointer and needs no lent memory. The header lives in the list's
  // process, so the same block serves for its messages.
  const auto header = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0));
  HDITEMA item{};
  item.mask = HDI_FORMAT;
  SendWithData(header, HDM_GETITEMA, static_cast<WPARAM>(column), &item, sizeof item);
  if ((item.fmt & HDF_SORTUP) != 0) return 1;
  return (item.fmt & HDF_SORTDOWN) != 0 ? -1 : 0;
}

int RemoteList::TopIndex() const {
  DWORD_PTR top = 0;
  SendMessageTimeoutA(list_, LVM_GETTOPINDEX, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &top);
  return static_cast<int>(top);
}

void RemoteList::ClickTitle(int column) const {
  const auto header = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0));
  RECT rect{};
  SendWithData(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), &rect, sizeof rect);
  // The middle of the title, in the header's client coordinates as mouse messages expect: a title
  // from 100 to 200 across and 0 to 20 down is clicked at (150, 10). It also keeps clear of the
  // dividers at the edges, which resize columns.
  const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  // Sent, not posted: the list has sorted when the click returns.
  DWORD_PTR result = 0;
  SendMessageTimeoutA(header, WM_LBUTTONDOWN, MK_LBUTTON, point, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                      &result);
  SendMessageTimeoutA(header, WM_LBUTTONUP, 0, point, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result);
}

}  // namespace tovrel::driver
