// The pace of a window on the screen during a batch, on a clock that the test moves: how
// often it handles its events, hands the status label a text and reads the clock, for
// files that go by at the pace of tmpfs, of a listing, of a slow disk and of a volume that
// stalls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "rename/PacedRequestWindow.h"
#include "tests/support/CaseName.h"

namespace tovrel {
namespace {

constexpr std::int64_t kUs = 1'000;
constexpr std::int64_t kMs = 1'000'000;

// A window on a clock that stands at `now`, which counts its readings in `readings`, and
// notes when it handled its events and which texts its label got when.
class PaceRecordingWindow : public PacedRequestWindow {
 public:
  PaceRecordingWindow(const std::int64_t& now, int& readings)
      : PacedRequestWindow([&now, &readings] {
          ++readings;
          return now;
        }),
        now_(now) {}

  std::optional<std::string> InputText(TRequestInput) override { return std::string(); }
  std::optional<TRenameMode> ChosenMode() override { return std::nullopt; }
  void SetStatusVisible(bool) override { FlushStatusText(); }
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&, TDetailRows*) override { return false; }
  void ShowReport(const std::string&, TDetailRows*) override {}
  bool OfferUndo(const std::string&, const std::string&, TDetailRows*) override { return false; }
  bool StopRequested() override { return false; }

  std::vector<std::int64_t> pumps;                          // when events were handled
  std::vector<std::pair<std::int64_t, std::string>> shown;  // when the label got which text

 private:
  void ShowStatusText(const std::string& text) override { shown.emplace_back(now_, text); }
  void HandlePendingEvents() override { pumps.push_back(now_); }

  const std::int64_t& now_;
};

// Calls of ProcessMessages, `spacing` nanoseconds apart.
struct Stretch {
  std::int64_t spacing;
  int calls;
};

struct PaceCase {
  const char* what;
  std::vector<Stretch> stretches;
  std::int64_t longest_wait;  // the longest time between two pumps
  std::size_t fewest_pumps;
  int most_clock_readings;
  friend void PrintTo(const PaceCase& row, std::ostream* out) { *out << row.what; }
};

class PacedRequestWindowTest : public ::testing::TestWithParam<PaceCase> {};

std::int64_t LongestGap(const std::vector<std::int64_t>& times) {
  std::int64_t longest = 0;
  for (std::size_t i = 1; i < times.size(); ++i)
    longest = std::max(longest, times[i] - times[i - 1]);
  return longest;
}

std::int64_t ShortestGap(const std::vector<std::int64_t>& times) {
  std::int64_t shortest = INT64_MAX;
  for (std::size_t i = 1; i < times.size(); ++i)
    shortest = std::min(shortest, times[i] - times[i - 1]);
  return shortest;
}

TEST_P(PacedRequestWindowTest, HandlesEventsAtMostOnceAMillisecondAndShowsTheNewestText) {
  const PaceCase& row = GetParam();
  std::int64_t now = 0;
  int readings = 0;
  PaceRecordingWindow window(now, readings);
  int done = 0;
  for (const Stretch& stretch : row.stretches) {
    for (int i = 0; i < stretch.calls; ++i) {
      now += stretch.spacing;
      window.SetStatusText(std::to_string(++done));
      window.ProcessMessages();
    }
  }
  window.SetStatusVisible(false);

  ASSERT_GE(window.pumps.size(), row.fewest_pumps);
  EXPECT_GE(ShortestGap(window.pumps), kMs);
  EXPECT_LE(LongestGap(window.pumps), row.longest_wait);
  EXPECT_LE(readings, row.most_clock_readings);
  // The label got a text at the first pump, then about ten times a second, and the newest
  // text when it was hidden.
  std::vector<std::int64_t> shown_at;
  for (const auto& [at, text] : window.shown) shown_at.push_back(at);
  ASSERT_GE(window.shown.size(), 2u);
  EXPECT_EQ(window.shown.front().first, window.pumps.front());
  shown_at.pop_back();  // hidden with the newest text, whenever that is
  EXPECT_GE(ShortestGap(shown_at), 100 * kMs);
  EXPECT_LE(LongestGap(shown_at), 100 * kMs + row.longest_wait);
  EXPECT_EQ(window.shown.back().second, std::to_string(done));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PacedRequestWindowTest,
    ::testing::Values(
        // A reading of the clock every 8 calls, and a pump at most 8 calls late.
        PaceCase{"renames of 9 us each as on tmpfs",
                 {{9 * kUs, 200'000}},
                 kMs + 8 * 9 * kUs,
                 1'650,
                 200'000 / 8 + 10},
        PaceCase{"entries of a listing 200 ns each",
                 {{200, 1'000'000}},
                 kMs + 8 * 200,
                 199,
                 1'000'000 / 8 + 10},
        // Calls 0.3 ms apart read the clock each time: a stride of them would make a pump
        // late by most of a millisecond.
        PaceCase{"renames of 300 us each as on a slow disk",
                 {{300 * kUs, 4'000}},
                 1'200 * kUs,
                 999,
                 4'001},
        // Files that take 50 ms after fast ones keep the events waiting for 8 of them at
        // most after the last pump; then every file reads the clock and is followed by a
        // pump.
        PaceCase{"a volume that stalls after fast renames",
                 {{9 * kUs, 10'000}, {50 * kMs, 40}},
                 kMs + 8 * 50 * kMs,
                 80 + 33,
                 10'000 / 8 + 10 + 40}),
    testing::CaseName());

}  // namespace
}  // namespace tovrel
