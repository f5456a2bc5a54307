// The catchable signals that end a program (a shutdown, a logout, Ctrl+C) during a batch
// on the rename path that takes two steps: every file must stay under exactly one name.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/PosixFileSystem.h"
#include "platform/StopSignals.h"
#include "rename/RenameRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/FailingCalls.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/FolderRecord.h"
#include "tests/support/FuseMount.h"
#include "tests/support/TempFolder.h"

namespace tovrel {
namespace {

using testing::FakeWindow;
using testing::FolderRecord;
using testing::TempFolder;

// A window that hears the program's signals, as the real one does, and tells the test when
// the batch is well under way.
class SignalledWindow : public FakeWindow {
 public:
  SignalledWindow(int started_fd, int start_after) : started_fd_(started_fd), left_(start_after) {}

  void ProcessMessages() override {
    if (--left_ == 0) {
      const char byte = 1;
      static_cast<void>(write(started_fd_, &byte, 1));
    }
  }
  bool StopRequested() override { return StopSignals::Received() != 0; }

 private:
  int started_fd_;
  int left_;
};

struct SignalRow {
  const char* what;
  int signal;
  // On a real NTFS volume through ntfs-3g, which takes the link path by itself; else a
  // temporary folder where the gate refuses RENAME_NOREPLACE.
  bool on_ntfs;
  friend void PrintTo(const SignalRow& row, std::ostream* out) { *out << row.what; }
};

class StopSignalsTest : public ::testing::TestWithParam<SignalRow> {};

TEST_P(StopSignalsTest, EndTheBatchBetweenTwoFilesAndLeaveEachUnderOneName) {
  const SignalRow& row = GetParam();
  // A small volume holds fewer files; every file is still a rename in two steps.
  const int files = row.on_ntfs ? 600 : 3000;
  TempFolder temporary;
  std::optional<testing::FuseMount> ntfs;
  if (row.on_ntfs) {
    ntfs.emplace(testing::FuseMount::kNtfs3g, 16);
    if (!ntfs->mounted()) GTEST_SKIP() << "no NTFS volume to test on: " << ntfs->why_not();
  }
  const std::string folder = row.on_ntfs ? ntfs->path() : temporary.path();
  for (int i = 0; i < files; ++i) {
    TempFolder::WriteFile(folder + "f" + std::to_string(100000 + i) + ".txt", std::to_string(i));
  }
  const FolderRecord record(folder);
  int started[2];
  int report[2];
  ASSERT_EQ(pipe(started), 0);
  ASSERT_EQ(pipe(report), 0);
  const pid_t batch = fork();
  ASSERT_GE(batch, 0);
  if (batch == 0) {
    StopSignals::Install();
    // Without RENAME_NOREPLACE every rename is a link and an unlink: a signal that ended
    // the program between the two would leave the file under both names.
    testing::FailingCalls calls;
    if (!row.on_ntfs) calls.renameat2_error = EINVAL;
    PosixFileSystem file_system(calls);
    // Well into the batch: the listing pumps once per entry, the run once per file.
    SignalledWindow window(started[1], files + files / 10);
    window.selected = rmAddSuffix;
    window.fields = {{ifFolder, folder}, {ifExtension, ".txt"}, {ifSuffix, "_x"}};
    RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);
    const std::string count = std::to_string(testing::SummaryCount(window.messages));
    static_cast<void>(write(report[1], count.data(), count.size()));
    _exit(0);
  }
  close(started[1]);
  close(report[1]);
  char byte = 0;
  ASSERT_EQ(read(started[0], &byte, 1), 1) << "the batch never got going";
  kill(batch, row.signal);
  int status = 0;
  waitpid(batch, &status, 0);
  char count[32] = {};
  const ssize_t length = read(report[0], count, sizeof count - 1);
  close(started[0]);
  close(report[0]);

  ASSERT_TRUE(WIFEXITED(status)) << "the signal ended the program instead of the batch";
  ASSERT_GT(length, 0) << "no summary";
  const int renamed = std::stoi(count);
  EXPECT_GE(renamed, files / 20) << "the batch was not under way";
  EXPECT_LT(renamed, files) << "the batch did not stop";
  EXPECT_TRUE(record.Holds(
      [](const std::string& name) -> std::optional<std::string> {
        return name.substr(0, name.size() - 4) + "_x.txt";
      },
      renamed));
}

INSTANTIATE_TEST_SUITE_P(Table, StopSignalsTest,
                         ::testing::Values(SignalRow{"SIGTERM, a shutdown", SIGTERM, false},
                                           SignalRow{"SIGHUP, a logout", SIGHUP, false},
                                           SignalRow{"SIGINT, Ctrl C", SIGINT, false},
                                           SignalRow{"SIGTERM on ntfs-3g", SIGTERM, true},
                                           SignalRow{"SIGHUP on ntfs-3g", SIGHUP, true}),
                         testing::CaseName());

}  // namespace
}  // namespace tovrel
