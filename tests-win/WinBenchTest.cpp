// The benchmark's batches and its check of their folders, on folders of a dozen photos:
// every variant leaves what the check expects, and the check finds each way in which a
// folder can differ from that. Nothing here is timed.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>

#include "bench-win/BatchFolder.h"
#include "bench-win/Measurements.h"
#include "tests-win/support/WinTempFolder.h"
#include "tests/support/CaseName.h"

namespace tovrel::bench {
namespace {

constexpr int kPhotos = 12;

// The temporary folder without its last separator, as the benchmark's --dir gives one.
std::string ParentOf(const testing::WinTempFolder& temp) {
  return temp.path().substr(0, temp.path().size() - 1);
}

struct VariantCase {
  const char* what;
  std::function<TMeasurement(TBenchMode, const std::string&, int)> run;
};

void PrintTo(const VariantCase& row, std::ostream* out) {
  *out << row.what;
}

class WinBenchVariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(WinBenchVariantTest, LeavesEveryPhotoUnderItsNewNameAndTheDecoysAsTheyWere) {
  for (const TBenchMode mode : kBenchModes) {
    SCOPED_TRACE(ModeName(mode));
    const testing::WinTempFolder temp;
    const BatchFolder folder(ParentOf(temp), kPhotos);
    ASSERT_NE(folder.Verify(mode), "") << "a folder that no batch touched passed the check";
    const TMeasurement measured = GetParam().run(mode, folder.path(), kPhotos);
    EXPECT_EQ(folder.Verify(mode), "");
    EXPECT_GT(measured.seconds, 0.0);
    EXPECT_LE(measured.listing_seconds, measured.seconds);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, WinBenchVariantTest,
    ::testing::Values(VariantCase{"floor", [](TBenchMode mode, const std::string& folder,
                                              int) { return RunFloor(mode, folder); }},
                      VariantCase{"engine", RunEngine},
                      // The real main window on the display that the test script provides.
                      VariantCase{"window", RunWindow}),
    testing::CaseName());

void Move(const std::string& folder, const std::string& from, const std::string& to) {
  ASSERT_TRUE(MoveFileA((folder + from).c_str(), (folder + to).c_str())) << from << " -> " << to;
}

struct TamperCase {
  const char* what;
  std::function<void(const std::string& folder)> tamper;
  const char* found;  // what the check's message says
};

void PrintTo(const TamperCase& row, std::ostream* out) {
  *out << row.what;
}

class WinBenchCheckTest : public ::testing::TestWithParam<TamperCase> {};

TEST_P(WinBenchCheckTest, FindsAFolderThatTheBatchDidNotLeave) {
  const testing::WinTempFolder temp;
  const BatchFolder folder(ParentOf(temp), kPhotos);
  RunFloor(TBenchMode::kSuffix, folder.path());
  ASSERT_EQ(folder.Verify(TBenchMode::kSuffix), "");
  GetParam().tamper(folder.path());
  EXPECT_NE(folder.Verify(TBenchMode::kSuffix).find(GetParam().found), std::string::npos)
      << folder.Verify(TBenchMode::kSuffix);
}

INSTANTIATE_TEST_SUITE_P(
    Tampering, WinBenchCheckTest,
    ::testing::Values(
        TamperCase{
            "a photo left under its old name",
            [](const std::string& folder) { Move(folder, "dsc_000007_x.jpg", "dsc_000007.jpg"); },
            "no file is named dsc_000007_x.jpg"},
        TamperCase{"two photos under each other's names",
                   [](const std::string& folder) {
                     Move(folder, "dsc_000002_x.jpg", "swap");
                     Move(folder, "dsc_000003_x.jpg", "dsc_000002_x.jpg");
                     Move(folder, "swap", "dsc_000003_x.jpg");
                   },
                   "dsc_000002_x.jpg is not the file dsc_000002.jpg"},
        TamperCase{"a decoy renamed",
                   [](const std::string& folder) { Move(folder, "notes.txt", "notes_x.txt"); },
                   "decoy notes.txt changed"},
        TamperCase{"the hidden photo renamed",
                   [](const std::string& folder) { Move(folder, "hidden.jpg", "hidden_x.jpg"); },
                   "the hidden photo was renamed"},
        TamperCase{"the sub-folder renamed",
                   [](const std::string& folder) { Move(folder, "album.jpg", "album_x.jpg"); },
                   "the sub-folder was renamed"},
        TamperCase{"a file more",
                   [](const std::string& folder) {
                     const HANDLE file = CreateFileA((folder + "extra.jpg").c_str(), GENERIC_WRITE,
                                                     0, nullptr, CREATE_NEW, 0, nullptr);
                     ASSERT_NE(file, INVALID_HANDLE_VALUE);
                     CloseHandle(file);
                   },
                   "entries before"}),
    testing::CaseName());

}  // namespace
}  // namespace tovrel::bench
