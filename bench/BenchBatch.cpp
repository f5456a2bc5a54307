/*
 * Fixes the names and inputs of a benchmark batch, so that the photos created, the text given to
 * the rename request and the names checked afterwards agree. ExpectedName works from a photo's
 * number and serves the check, while FloorNewName works from a name found in a listing. The last
 * two functions reduce a series of figures to a median and a middle range.
 */
#include "bench/BenchBatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tovrel::bench {
namespace {

// Zero-fills to at least width digits: 7 at width 3 gives 007, while 1234 at width 3 stays 1234.
std::string Padded(int number, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, number);
  return text;
}

}  // namespace

const char* ModeName(TBenchMode mode) {
  switch (mode) {
    case TBenchMode::kSerial:
      return "serial";
    case TBenchMode::kSuffix:
      return "suffix";
    case TBenchMode::kReplace:
      return "replace";
  }
  return "?";
}

TRenameMode RenameModeOf(TBenchMode mode) {
  switch (mode) {
    case TBenchMode::kSerial:
      return rmSerialNumber;
    case TBenchMode::kSuffix:
      return rmAddSuffix;
    case TBenchMode::kReplace:
      return rmReplaceText;
  }
  return rmSerialNumber;
}

std::string BenchInput(TRequestInput input, const std::string& folder) {
  switch (input) {
    case riFolder:
      return folder;
    case riExtension:
      return kExtension;
    case riPrefix:
      return kPrefix;
    case riSuffix:
      return kSuffix;
    case riFindText:
      return kFind;
    case riReplaceText:
      return kReplacement;
  }
  return std::string();
}

std::string PhotoName(int number) {
  return "dsc_" + Padded(number, 6) + kExtension;
}

std::string ExpectedName(TBenchMode mode, int number, int count) {
  const std::string old_name = PhotoName(number);
  switch (mode) {
    case TBenchMode::kSerial:
      // The width is the digit count of the whole batch: with 300 photos, number 12 becomes 012.
      return kPrefix + Padded(number, static_cast<int>(std::to_string(count).size())) + kExtension;
    case TBenchMode::kSuffix:
      // Cuts four characters, so the extension must be a dot and three letters.
      return old_name.substr(0, old_name.size() - 4) + kSuffix + kExtension;
    case TBenchMode::kReplace:
      return kReplacement + old_name.substr(3);
  }
  return old_name;
}

std::string FloorNewName(TBenchMode mode, const std::string& name, int serial, int width) {
  switch (mode) {
    case TBenchMode::kSerial:
      return kPrefix + Padded(serial, width) + kExtension;
    case TBenchMode::kSuffix:
      // The name must contain a dot, or the second substr throws. The extension keeps the letter
      // case it was found with.
      return name.substr(0, name.rfind('.')) + kSuffix + name.substr(name.rfind('.'));
    case TBenchMode::kReplace: {
      // Only the first match is replaced, letter case counts, and a name without one is returned
      // unchanged.
      const std::size_t at = name.find(kFind);
      return at == std::string::npos
                 ? name
                 : name.substr(0, at) + kReplacement + name.substr(at + std::strlen(kFind));
    }
  }
  return name;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // An even count gives the upper of the two middle values: index 2 of 4.
  return values.empty() ? 0 : values[values.size() / 2];
}

std::string MiddleHalf(std::vector<double> values) {
  if (values.empty()) return "-";
  std::sort(values.begin(), values.end());
  const std::size_t last = values.size() - 1;
  // Drops the same number of values at both ends: 8 values give quarter 2 and the range from index
  // 2 to 5. Fewer than 4 values show their full range.
  const std::size_t quarter = values.size() < 4 ? 0 : (last + 2) / 4;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f-%.2f", values[quarter], values[last - quarter]);
  return text;
}

}  // namespace tovrel::bench
