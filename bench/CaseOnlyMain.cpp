// Times case-only batches against ordinary ones of the same size on the emulated
// case-insensitive file system: tovrel_case_only_bench [--files N] [--runs N] [--dir FOLDER]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "bench/CaseOnly.h"

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int files = 100000;
  int runs = 5;
  std::string folder = "/dev/shm";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--files") == 0) files = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--dir") == 0) folder = argv[i + 1];
  }
  std::vector<double> case_only;
  std::vector<double> ordinary;
  std::vector<double> ratios;
  try {
    for (int run = 1; run <= runs; ++run) {
      const tovrel::bench::TCaseOnlyTimes times = tovrel::bench::TimeCaseOnlyBatch(folder, files);
      case_only.push_back(times.case_only_seconds);
      ordinary.push_back(times.ordinary_seconds);
      ratios.push_back(times.case_only_seconds / times.ordinary_seconds);
      std::printf("run %d: case-only %.3f s, ordinary %.3f s, ratio %.3f\n", run,
                  times.case_only_seconds, times.ordinary_seconds, ratios.back());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::printf("%d files in %s, median of %d runs: case-only %.3f s, ordinary %.3f s, ratio %.3f\n",
              files, folder.c_str(), runs, Median(case_only), Median(ordinary), Median(ratios));
  return 0;
}
