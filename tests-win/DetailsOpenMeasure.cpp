// How long the question's details take to open, scroll to their end, sort and filter for a
// batch of many files: drives the real tovrel.exe as the window driver does and prints the
// times. A measurement, not a test: nothing here passes or fails on a time.
//
// Wine's open-file dialog takes minutes over a folder of 100,000 files, and Wine makes each
// new file of a folder in a time that grows with the files already there. So the sample is
// browsed in FOLDER while it holds one file; the program then says so with the file
// FOLDER.browsed beside it, and waits for the host to put the folder of many files in
// FOLDER's place (scripts/measure-windows-details.sh does all of it).
//
//   details_open_measure PATH-OF-TOVREL.EXE FOLDER

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app-win/ControlIds.h"
#include "app-win/DetailsDialog.h"
#include "tests-win/WindowDriverSupport.h"

namespace tovrel::driver {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Whether `window` has nothing left to paint.
bool Painted(HWND window) {
  return GetUpdateRect(window, nullptr, FALSE) == FALSE;
}

// Waits until the program has handled every message sent before this one.
void RoundTrip(HWND window) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 60000, &result);
}

int Measure(const std::string& exe, const std::string& folder) {
  Program program(Wide(exe), L"C:\\");
  if (!program.Started() || !program.Browse(folder + "f000000.txt")) {
    std::puts("the window did not open, or browsing failed");
    return 1;
  }
  const std::string marker = folder.substr(0, folder.size() - 1) + ".browsed";
  CloseHandle(CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  const bool replaced = WaitFor(
      [&] {
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((folder + "f000001.txt").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return false;
        FindClose(search);
        return true;
      },
      600);
  DeleteFileA(marker.c_str());
  if (!replaced) {
    std::puts("the folder of many files did not come");
    return 1;
  }
  Click(program.Control(kSuffixRadio));
  Type(program.Control(kSuffixField), "_x");
  Click(program.Control(kRenameButton));
  const std::string caption = Ansi("确认吗？");
  HWND question = nullptr;
  WaitFor(
      [&] {
        for (HWND each : TopLevelWindows(program.ProcessId(), "#32770")) {
          if (TextOf(each) == caption) question = each;
        }
        return question != nullptr;
      },
      120);
  if (question == nullptr) {
    std::puts("no question");
    return 1;
  }
  WaitFor([&] { return Painted(question); });

  const Clock::time_point opening = Clock::now();
  Click(GetDlgItem(question, kDetailsButtonId));
  HWND list = nullptr;
  WaitFor(
      [&] {
        list = GetDlgItem(question, kDetailsListId);
        return list != nullptr && IsWindowVisible(list);
      },
      60);
  RoundTrip(question);
  const double shown = MillisecondsSince(opening);
  WaitFor([&] { return Painted(question) && Painted(list); }, 60);
  const double painted = MillisecondsSince(opening);
  RemoteList rows(list);
  std::printf("details of %d rows: shown in %.1f ms, painted in %.1f ms (first row %s)\n",
              rows.Count(), shown, painted, rows.Text(0, 1).c_str());

  const Clock::time_point scrolling = Clock::now();
  PressKey(list, VK_END);
  WaitFor([&] { return rows.TopIndex() > 0; }, 60);
  RoundTrip(list);
  WaitFor([&] { return Painted(list); }, 60);
  std::printf("End: at row %d in %.1f ms (last row %s)\n", rows.TopIndex(),
              MillisecondsSince(scrolling), rows.Text(rows.Count() - 1, 1).c_str());

  const Clock::time_point sorting = Clock::now();
  rows.ClickTitle(1);
  WaitFor([&] { return Painted(list); }, 60);
  std::printf("sorted by the new name in %.1f ms\n", MillisecondsSince(sorting));

  const Clock::time_point filtering = Clock::now();
  // Sent, not posted: the filter has chosen its rows when the click returns.
  HWND filter = GetDlgItem(question, kKeptOnlyBoxId);
  DWORD_PTR result = 0;
  SendMessageTimeoutA(filter, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 60000, &result);
  RoundTrip(list);
  WaitFor([&] { return Painted(list); }, 60);
  std::printf("the kept files alone (%d) in %.1f ms\n", rows.Count(), MillisecondsSince(filtering));

  Click(GetDlgItem(question, IDNO));
  WaitFor([&] { return !IsWindow(question); }, 60);
  return 0;
}

// A host path as Wine reads it: its drive Z: is the host's root.
std::string WindowsPath(std::string path) {
  if (path.empty() || path.front() != '/') return path;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return "Z:" + path;
}

}  // namespace
}  // namespace tovrel::driver

int main(int argc, char** argv) {
  if (argc != 3) {
    std::puts("usage: details_open_measure PATH-OF-TOVREL.EXE FOLDER");
    return 2;
  }
  std::string folder = tovrel::driver::WindowsPath(argv[2]);
  if (folder.back() != '\\') folder += '\\';
  return tovrel::driver::Measure(tovrel::driver::WindowsPath(argv[1]), folder);
}
