#pragma once

#include <string>
#include <vector>

#include "rename/RequestWindow.h"

namespace tovrel::bench {

// What both programs' benchmarks share: the three batches they run with the texts typed for
// each, the photos' names, what a batch leaves, the floor's own new names, and the figures
// over the runs. Portable C++ alone.
enum class TBenchMode { kSerial, kSuffix, kReplace };
inline constexpr TBenchMode kBenchModes[] = {TBenchMode::kSerial, TBenchMode::kSuffix,
                                             TBenchMode::kReplace};
const char* ModeName(TBenchMode mode);
TRenameMode RenameModeOf(TBenchMode mode);
inline constexpr const char* kPrefix = "img_";
inline constexpr const char* kSuffix = "_x";
inline constexpr const char* kFind = "dsc";
inline constexpr const char* kReplacement = "photo";
inline constexpr const char* kExtension = ".jpg";

// What the window's field `input` holds for a batch of the folder `folder`.
std::string BenchInput(TRequestInput input, const std::string& folder);

// The name of the `number`-th photo of a folder (dsc_000001.jpg...), and what a batch in
// `mode` of `count` photos renames it to: serial numbers at the batch's width, as the
// batch goes in name order, which is the photos' own.
std::string PhotoName(int number);
std::string ExpectedName(TBenchMode mode, int number, int count);

// The new name that the floor, which knows the batch, gives the `serial`-th file `name`.
std::string FloorNewName(TBenchMode mode, const std::string& name, int serial, int width);

double Median(std::vector<double> values);
// The middle half of the values, from the lower to the upper quartile, as "a-b"; all of
// them when there are fewer than four.
std::string MiddleHalf(std::vector<double> values);

}  // namespace tovrel::bench
