// The benchmark of the Windows program: times whole batches of the real window side by side
// with the system's own pace for the same work, and checks every batch's result.
//
//   tovrel_bench_win [--sizes 10000] [--runs 5] [--modes serial,suffix,replace]
//                    [--dir FOLDER]...
//
// Each figure is the median of --runs runs, each in a fresh child process on a fresh
// folder. It is written for Wine (`make bench-windows`) and runs as it is on Windows.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench-win/BatchFolder.h"
#include "bench-win/Measurements.h"
#include "platform-win/Locale.h"
#include "platform-win/Process.h"
#include "util/CodePage.h"

namespace tovrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

// `argument` in double quotes, as the C runtime's parser of a command line reads it back:
// backslashes before the closing quote are doubled, or the last would quote the quote.
std::string Quoted(const std::string& argument) {
  const std::size_t kept = argument.find_last_not_of('\\') + 1;
  return '"' + argument + std::string(argument.size() - kept, '\\') + '"';
}

// Runs one measurement in a child process of this program and returns its figures.
TMeasurement Spawn(const std::vector<std::string>& args) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inheritable, 0))
    throw std::runtime_error("CreatePipe failed");
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  std::string command = Quoted(ModulePath());
  for (const std::string& arg : args) command += ' ' + Quoted(arg);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child{};
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &child);
  CloseHandle(write_end);
  if (!started) {
    CloseHandle(read_end);
    throw std::runtime_error("cannot start " + command);
  }
  std::string text;
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0)
    text.append(buffer, got);
  CloseHandle(read_end);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD exit_code = 1;
  GetExitCodeProcess(child.hProcess, &exit_code);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  if (exit_code != 0) throw std::runtime_error("a measurement failed: " + command);
  TMeasurement sample;
  std::istringstream(text) >> sample.seconds >> sample.listing_seconds >> sample.confirm_seconds;
  return sample;
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream stream(list);
  for (std::string item; std::getline(stream, item, ',');) items.push_back(item);
  return items;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folder that holds `path`, without its last separator.
std::string Parent(const std::string& path) {
  const std::size_t at = path.find_last_of('\\');
  return at == std::string::npos ? std::string() : path.substr(0, at);
}

struct TOptions {
  std::vector<int> sizes = {10000};
  std::vector<TBenchMode> modes = {TBenchMode::kSerial, TBenchMode::kSuffix, TBenchMode::kReplace};
  std::vector<std::string> folders;
  int runs = 5;
};

// `folder` without the separators it ends in, short of a drive's root ("C:\\").
std::string WithoutEndSeparators(std::string folder) {
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

TBenchMode ModeNamed(const std::string& name) {
  const auto known = std::find_if(std::begin(kBenchModes), std::end(kBenchModes),
                                  [&](TBenchMode each) { return name == ModeName(each); });
  if (known == std::end(kBenchModes)) throw std::runtime_error("unknown mode " + name);
  return *known;
}

// The folders that the batches are made in when no --dir says: beside the build folder,
// which holds bench-win\tovrel_bench_win.exe, where the Linux benchmark makes its folders
// too; and on Linux's tmpfs where Wine shows it.
std::vector<std::string> DefaultFolders() {
  const std::string beside = Parent(Parent(Parent(ModulePath()))) + "\\bench-files";
  CreateDirectoryA(beside.c_str(), nullptr);
  std::vector<std::string> folders = {beside};
  if (IsFolder("Z:\\dev\\shm")) folders.emplace_back("Z:\\dev\\shm");
  return folders;
}

TOptions ParseOptions(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (i + 1 >= argc) throw std::runtime_error("no value for " + name);
    const std::string value = argv[i + 1];
    if (name == "--sizes") {
      options.sizes.clear();
      for (const std::string& size : Split(value)) options.sizes.push_back(std::stoi(size));
    } else if (name == "--runs") {
      options.runs = std::max(1, std::stoi(value));
    } else if (name == "--modes") {
      options.modes.clear();
      for (const std::string& mode : Split(value)) options.modes.push_back(ModeNamed(mode));
    } else if (name == "--dir") {
      options.folders.push_back(WithoutEndSeparators(value));
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  if (options.folders.empty()) options.folders = DefaultFolders();
  for (const std::string& folder : options.folders) {
    if (!IsFolder(folder)) throw std::runtime_error("no folder " + folder);
  }
  return options;
}

// The version of Wine that runs this program, or "" on Windows.
std::string WineVersion() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  const FARPROC found = ntdll != nullptr ? GetProcAddress(ntdll, "wine_get_version") : nullptr;
  if (found == nullptr) return "";
  const auto version = reinterpret_cast<const char* (*)()>(reinterpret_cast<void (*)()>(found));
  return version();
}

// A child measures one batch: `--child VARIANT MODE FOLDER COUNT`.
int RunChild(int argc, char** argv) {
  if (argc != 6) throw std::runtime_error("a child needs a variant, a mode, a folder and a count");
  const std::string variant = argv[2];
  const std::string mode_name = argv[3];
  const std::string folder = argv[4];
  const int count = std::stoi(argv[5]);
  const TBenchMode mode = ModeNamed(mode_name);
  // A box that nothing answers (an error that the window shows) would keep the benchmark
  // waiting for ever: a batch that takes far longer than any should ends the child.
  const auto limit = std::chrono::seconds(120) + std::chrono::milliseconds(20) * count;
  std::thread([limit] {
    std::this_thread::sleep_for(limit);
    std::fprintf(
        stderr, "tovrel_bench_win: a batch took over %lld s\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
    std::_Exit(3);
  }).detach();
  TMeasurement result;
  if (variant == "floor") {
    result = RunFloor(mode, folder);
  } else if (variant == "engine") {
    result = RunEngine(mode, folder, count);
  } else if (variant == "window") {
    result = RunWindow(mode, folder, count);
  } else {
    throw std::runtime_error("unknown variant " + variant);
  }
  std::printf("%.9f %.9f %.9f\n", result.seconds, result.listing_seconds, result.confirm_seconds);
  std::fflush(stdout);
  return 0;
}

// The bare sorted listing of the batch in `folder`, timed.
double TimeListing(const std::string& folder) {
  const Clock::time_point start = Clock::now();
  ListBatch(folder);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the batches of `runs` runs in `mode` on folders of `size` photos in `parent`, each of
// the floor, the engine and the window, and prints their row. False when a batch did not
// leave its folder as it should.
bool MeasureMode(const std::string& parent, int size, TBenchMode mode, int runs) {
  bool verified = true;
  std::map<std::string, std::vector<double>> seconds;
  std::vector<double> engine_ratio, window_ratio, listing_ratio, renaming_ratio, confirm,
      window_listing;
  const char* variants[] = {"floor", "engine", "window"};
  for (int run = 0; run < runs; ++run) {
    // Each run starts with another variant, so that none always follows the same one.
    std::rotate(std::begin(variants), std::begin(variants) + 1, std::end(variants));
    std::map<std::string, TMeasurement> samples;
    double bare_listing = 0;
    for (const char* variant : variants) {
      // Each folder is made just before its batch and read once, so that no batch
      // meets its folder warmer than another. That reading is a bare sorted listing
      // of the very folder, which the window's time up to the question is set against.
      BatchFolder folder(parent, size);
      const double listing = TimeListing(folder.path());
      if (std::string(variant) == "window") bare_listing = listing;
      samples[variant] =
          Spawn({"--child", variant, ModeName(mode), folder.path(), std::to_string(size)});
      const std::string problem = folder.Verify(mode);
      if (!problem.empty()) {
        std::fprintf(stderr, "FAILED: %s %s %d files in %s: %s\n", variant, ModeName(mode), size,
                     parent.c_str(), problem.c_str());
        verified = false;
      }
      seconds[variant].push_back(samples[variant].seconds);
    }
    // Ratios within one run, whose variants ran seconds apart, are less exposed to
    // the machine's changing load than ratios of medians.
    const TMeasurement& floor = samples["floor"];
    const TMeasurement& window = samples["window"];
    engine_ratio.push_back(samples["engine"].seconds / floor.seconds);
    window_ratio.push_back(window.seconds / floor.seconds);
    listing_ratio.push_back(window.listing_seconds / bare_listing);
    window_listing.push_back(window.listing_seconds);
    renaming_ratio.push_back((window.seconds - window.listing_seconds - window.confirm_seconds) /
                             (floor.seconds - floor.listing_seconds));
    confirm.push_back(window.confirm_seconds);
  }
  const auto [lowest, highest] =
      std::minmax_element(seconds["floor"].begin(), seconds["floor"].end());
  const double floor = Median(seconds["floor"]);
  const double engine = Median(seconds["engine"]);
  const double window = Median(seconds["window"]);
  const auto per_file = [size](double s) { return s / size * 1e6; };
  std::printf(
      "%-7s %8d | %8.3f %8.3f %8.3f | %7.1f %7.1f %7.1f | %6.3f %-9s %6.3f %-9s %5.0f%% | "
      "%7.1f %6.2f %6.3f %7.1f\n",
      ModeName(mode), size, floor, engine, window, per_file(floor), per_file(engine),
      per_file(window), Median(engine_ratio), MiddleHalf(engine_ratio).c_str(),
      Median(window_ratio), MiddleHalf(window_ratio).c_str(), 100.0 * (*highest - *lowest) / floor,
      1000.0 * Median(window_listing), Median(listing_ratio), Median(renaming_ratio),
      1000.0 * Median(confirm));
  std::fflush(stdout);
  return verified;
}

int RunBenchmark(const TOptions& options) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const std::string wine = WineVersion();
  std::printf(
      "Tovrel benchmark of the Windows program: %lu processors, %s, code page %u, median "
      "of %d runs\n",
      system.dwNumberOfProcessors, wine.empty() ? "Windows" : ("Wine " + wine).c_str(), GetACP(),
      options.runs);
  const char* header =
      "%-7s %8s | %8s %8s %8s | %7s %7s %7s | %6s %-9s %6s %-9s %6s | %7s %6s %6s %7s\n";
  bool verified = true;
  for (const std::string& parent : options.folders) {
    std::printf("\nin %s\n", parent.c_str());
    std::printf(header, "mode", "files", "floor s", "engine s", "window s", "floor", "engine",
                "window", "eng/fl", "middle", "win/fl", "middle", "spread", "list", "list", "renam",
                "confirm");
    std::printf(header, "", "", "", "", "", "us/file", "us/file", "us/file", "", "half", "", "half",
                "", "ms", "/bare", "/fl", "ms");
    for (const int size : options.sizes) {
      for (const TBenchMode mode : options.modes) {
        verified = MeasureMode(parent, size, mode, options.runs) && verified;
      }
    }
  }
  std::printf(
      "\neng/fl, win/fl: the median over the runs of the engine's and the window's time over the\n"
      "floor's in the same run; middle half: where the middle half of those ratios lay (lower to\n"
      "upper quartile; all of them for fewer than four runs); spread: how far the floor's times\n"
      "lay apart, over their median; list: the window's time from the click to the question;\n"
      "list/bare: that time over a bare sorted listing of the same folder; renam/fl: the\n"
      "window's renames (from the question to the reading that confirms them) over the floor's\n"
      "(after its listing); confirm: that reading of the folder after the renames, to the\n"
      "summary.\n");
  if (!verified) std::printf("\nSOME BATCHES DID NOT LEAVE THE EXPECTED FILES (see above)\n");
  return verified ? 0 : 1;
}

}  // namespace
}  // namespace tovrel::bench

int main(int argc, char** argv) {
  try {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
      return tovrel::bench::RunChild(argc, argv);
    return tovrel::bench::RunBenchmark(tovrel::bench::ParseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tovrel_bench_win: %s\n", error.what());
    return 1;
  }
}
