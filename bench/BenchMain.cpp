// The benchmark: times whole batches of 10,000 to 1,000,000 files side by side with the
// kernel's own pace, and checks every batch's result.
//
//   tovrel_bench [--sizes 10000,100000] [--runs 5] [--modes serial,suffix,replace]
//                [--dir FOLDER]... [--cpu N]
//
// Each figure is the median of --runs runs, each in a fresh child process on a fresh
// folder, so that the peak memory of one run is its own. The folders are made, and every
// batch runs, on one processor (--cpu, default the last one this program may use): a
// folder just made is in that processor's caches, and a batch that ran elsewhere would
// find it further away, one time more and one time less.

#include <linux/magic.h>
#include <sched.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BatchFolder.h"
#include "bench/Measurements.h"
#include "platform/Process.h"

namespace tovrel::bench {
namespace {

struct TSample {
  double seconds = 0;
  double listing_seconds = 0;
  double peak_mib = 0;
  double end_seconds = 0;
  double sort_seconds = 0;
};

// Runs one measurement in a child process of this program and returns its figures.
TSample Spawn(const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    static std::string self = ModulePath();
    argv.push_back(self.data());
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(self.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("a measurement failed: " + args[1]);
  TSample sample;
  long peak_kib = 0;
  std::istringstream(text) >> sample.seconds >> sample.listing_seconds >> peak_kib >>
      sample.end_seconds >> sample.sort_seconds;
  sample.peak_mib = static_cast<double>(peak_kib) / 1024.0;
  return sample;
}

std::string FileSystemName(const std::string& folder) {
  struct statfs info;
  if (statfs(folder.c_str(), &info) != 0) return "?";
  switch (static_cast<unsigned long>(info.f_type)) {
    case EXT4_SUPER_MAGIC:
      return "ext4";
    case TMPFS_MAGIC:
      return "tmpfs";
    case BTRFS_SUPER_MAGIC:
      return "btrfs";
    case XFS_SUPER_MAGIC:
      return "xfs";
    case NFS_SUPER_MAGIC:
      return "nfs";
    default:
      return "other";
  }
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream stream(list);
  for (std::string item; std::getline(stream, item, ',');) items.push_back(item);
  return items;
}

struct TOptions {
  std::vector<int> sizes = {10000, 100000, 1000000};
  std::vector<TBenchMode> modes = {TBenchMode::kSerial, TBenchMode::kSuffix, TBenchMode::kReplace};
  std::vector<std::string> folders;
  int runs = 5;
  int cpu = -1;
};

TOptions ParseOptions(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--sizes") {
      options.sizes.clear();
      for (const std::string& size : Split(value)) options.sizes.push_back(std::stoi(size));
    } else if (name == "--runs") {
      options.runs = std::max(1, std::stoi(value));
    } else if (name == "--modes") {
      options.modes.clear();
      for (const std::string& mode : Split(value)) {
        for (const TBenchMode known : kBenchModes) {
          if (mode == ModeName(known)) options.modes.push_back(known);
        }
      }
    } else if (name == "--cpu") {
      options.cpu = std::stoi(value);
    } else if (name == "--dir") {
      options.folders.push_back(value);
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  if (options.folders.empty()) {
    // Beside the build folder, which holds bench/tovrel_bench; and on tmpfs where there is one.
    const std::filesystem::path build =
        std::filesystem::path(ModulePath()).parent_path().parent_path();
    const std::filesystem::path beside = build.parent_path() / "bench-files";
    std::filesystem::create_directories(beside);
    options.folders.push_back(beside.string());
    if (FileSystemName("/dev/shm") == "tmpfs") options.folders.push_back("/dev/shm");
  }
  return options;
}

// The peak resident memory of this program since it started (VmHWM). The child's own
// figure: the rusage of a forked child also holds the peak of the parent's memory, which
// the child shared until it started the program anew.
long PeakResidentKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// Keeps the calling thread on one processor: `cpu`, or when that is -1 the last one it may
// use. Returns the processor.
int PinToProcessor(int cpu) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
  if (cpu < 0) {
    for (int i = 0; i < CPU_SETSIZE; ++i) {
      if (CPU_ISSET(i, &allowed)) cpu = i;
    }
  }
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  if (sched_setaffinity(0, sizeof one, &one) != 0)
    throw std::runtime_error("cannot run on processor " + std::to_string(cpu));
  return cpu;
}

// Lets the calling thread, and the threads it starts, run on every processor.
void UnpinFromProcessor() {
  cpu_set_t every;
  CPU_ZERO(&every);
  for (long i = 0; i < sysconf(_SC_NPROCESSORS_CONF) && i < CPU_SETSIZE; ++i)
    CPU_SET(static_cast<int>(i), &every);
  sched_setaffinity(0, sizeof every, &every);
}

int RunChild(int argc, char** argv) {
  const std::string variant = argv[2];
  TBenchMode mode = TBenchMode::kSerial;
  for (const TBenchMode known : kBenchModes) {
    if (argc > 3 && std::string(argv[3]) == ModeName(known)) mode = known;
  }
  const std::string folder = argc > 4 ? argv[4] : "";
  TMeasurement result;
  if (variant == "floor") {
    result = RunFloor(mode, folder);
  } else if (variant == "readdir") {
    result = RunReaddir(folder);
  } else if (variant == "engine") {
    result = RunEngine(mode, folder);
  } else {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The batch runs on the processor of the whole benchmark, which it inherited; the
    // threads that Qt starts for the display run where the system puts them, as they
    // would for a user.
    const int cpu = PinToProcessor(-1);
    UnpinFromProcessor();
    int qt_argc = 1;
    QApplication application(qt_argc, argv);
    PinToProcessor(cpu);
    if (variant == "window") {
      result = RunWindow(mode, folder);
    } else if (variant == "preview") {
      result = RunPreview(mode, folder);
    } else {
      result = RunEmptyWindow();
    }
  }
  std::printf("%.9f %.9f %ld %.9f %.9f\n", result.seconds, result.listing_seconds,
              PeakResidentKib(), result.end_seconds, result.sort_seconds);
  return 0;
}

int RunBenchmark(const TOptions& options) {
  struct utsname system;
  uname(&system);
  const int cpu = PinToProcessor(options.cpu);
  std::printf(
      "Tovrel benchmark: %ld cores, Linux %s, Qt platform %s, median of %d runs, on processor "
      "%d\n",
      sysconf(_SC_NPROCESSORS_ONLN), system.release,
      qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb (DISPLAY set)", options.runs,
      cpu);
  std::vector<double> empty;
  for (int run = 0; run < options.runs; ++run)
    empty.push_back(Spawn({"--child", "empty"}).peak_mib);
  const double empty_mib = Median(empty);
  std::printf("empty window: peak %.1f MiB\n\n", empty_mib);
  const char* header =
      "%-6s %-8s %8s | %9s %9s %9s | %7s %7s %7s | %6s %-9s %6s %-9s %6s | %6s | %6s | %7s %6s "
      "%6s\n";
  std::printf(header, "fs", "mode", "files", "floor s", "engine s", "window s", "floor", "engine",
              "window", "eng/fl", "middle", "win/fl", "middle", "spread", "list", "window",
              "details", "end", "sort");
  std::printf(header, "", "", "", "", "", "", "us/file", "us/file", "us/file", "", "half", "",
              "half", "", "/readd", "+MiB", "open ms", "ms", "ms");
  bool verified = true;
  for (const std::string& parent : options.folders) {
    const std::string fs = FileSystemName(parent);
    for (const int size : options.sizes) {
      for (const TBenchMode mode : options.modes) {
        std::map<std::string, std::vector<double>> seconds;
        std::vector<double> engine_ratio, window_ratio, listing_ratio, window_peak, preview_open,
            preview_end, preview_sort;
        const char* variants[] = {"floor", "engine", "window"};
        for (int run = 0; run < options.runs; ++run) {
          // Each run starts with another variant, so that none always follows the same one.
          std::rotate(std::begin(variants), std::begin(variants) + 1, std::end(variants));
          std::map<std::string, TSample> samples;
          double bare_readdir = 0;
          {
            // The question's details on a folder of their own, which nothing renames.
            BatchFolder folder(parent, size);
            Spawn({"--child", "readdir", "serial", folder.path()});
            const TSample preview = Spawn({"--child", "preview", ModeName(mode), folder.path()});
            preview_open.push_back(preview.seconds - preview.listing_seconds);
            preview_end.push_back(preview.end_seconds);
            preview_sort.push_back(preview.sort_seconds);
          }
          for (const char* variant : variants) {
            // Each folder is made just before its batch, on the batch's processor, so that
            // every batch finds its folder as fresh in the caches as the others do.
            BatchFolder folder(parent, size);
            // The window's listing is compared with a bare readdir of the very same folder
            // that sorts the batch's names as the floor does;
            // every folder is read so, that none meets its batch warmer than the others.
            const double readdir_seconds =
                Spawn({"--child", "readdir", "serial", folder.path()}).seconds;
            if (std::string(variant) == "window") bare_readdir = readdir_seconds;
            samples[variant] = Spawn({"--child", variant, ModeName(mode), folder.path()});
            const std::string problem = folder.Verify(mode);
            if (!problem.empty()) {
              std::fprintf(stderr, "FAILED: %s %s %d files on %s: %s\n", variant, ModeName(mode),
                           size, fs.c_str(), problem.c_str());
              verified = false;
            }
            seconds[variant].push_back(samples[variant].seconds);
          }
          // Ratios within one run, whose variants ran seconds apart, are less exposed to
          // the machine's changing load than ratios of medians.
          engine_ratio.push_back(samples["engine"].seconds / samples["floor"].seconds);
          window_ratio.push_back(samples["window"].seconds / samples["floor"].seconds);
          listing_ratio.push_back(samples["window"].listing_seconds / bare_readdir);
          window_peak.push_back(samples["window"].peak_mib);
        }
        const double floor = Median(seconds["floor"]);
        const double engine = Median(seconds["engine"]);
        const double window = Median(seconds["window"]);
        const auto [lowest, highest] =
            std::minmax_element(seconds["floor"].begin(), seconds["floor"].end());
        const auto per_file = [size](double s) { return s / size * 1e6; };
        const char* row =
            "%-6s %-8s %8d | %9.3f %9.3f %9.3f | %7.2f %7.2f %7.2f | "
            "%6.3f %-9s %6.3f %-9s %5.0f%% | %6.2f | %6.1f | %7.1f %6.1f %6.1f\n";
        std::printf(row, fs.c_str(), ModeName(mode), size, floor, engine, window, per_file(floor),
                    per_file(engine), per_file(window), Median(engine_ratio),
                    MiddleHalf(engine_ratio).c_str(), Median(window_ratio),
                    MiddleHalf(window_ratio).c_str(), 100.0 * (*highest - *lowest) / floor,
                    Median(listing_ratio), Median(window_peak) - empty_mib,
                    1000.0 * Median(preview_open), 1000.0 * Median(preview_end),
                    1000.0 * Median(preview_sort));
        std::fflush(stdout);
      }
    }
  }
  std::printf(
      "\neng/fl, win/fl: the median over the runs of engine and window time over the floor's time\n"
      "in the same run; middle half: where the middle half of those ratios lay (lower to upper\n"
      "quartile; all of them for fewer than four runs); spread: how far the floor's times lay\n"
      "apart, over their median; list/readd: the window's time from the click to the question\n"
      "over a bare readdir of the same folder that sorts the batch as the floor does; window\n"
      "+MiB: the window's peak resident memory over the empty window's; details open: the time\n"
      "from a click on the question's \"Show Details...\" to the view of every file painted, end:\n"
      "to scroll it to the last file, which reads the folder for every file's fate, and sort: to\n"
      "sort it by the new names or by the reasons (their mean), on a folder of their own.\n");
  if (!verified) std::printf("\nSOME BATCHES DID NOT LEAVE THE EXPECTED FILES (see above)\n");
  return verified ? 0 : 1;
}

}  // namespace
}  // namespace tovrel::bench

int main(int argc, char** argv) {
  try {
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
      return tovrel::bench::RunChild(argc, argv);
    return tovrel::bench::RunBenchmark(tovrel::bench::ParseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tovrel_bench: %s\n", error.what());
    return 1;
  }
}
