// The catchable signals that end a program (a shutdown, a logout, Ctrl+C) during a batch
// on the rename path that takes two steps: every file must stay under exactly one name.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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
    window.fields = {{riFolder, folder}, {riExtension, ".txt"}, {riSuffix, "_x"}};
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

// The handlers in this process: what they do when the signal is raised here, and what an
// Install that fails leaves behind.

constexpr int kHandled[] = {SIGTERM, SIGHUP, SIGINT};

// The signals' handler before each test, so that a signal that does not reach ours is seen
// and does not end the test program.
volatile sig_atomic_t g_earlier_handler_got = 0;
extern "C" void EarlierHandler(int signal) {
  g_earlier_handler_got = signal;
}

// The real calls, except a pipe or one sigaction() that fails; keeps the ends of every pipe
// it made.
class StopSignalsCalls : public SystemCalls {
 public:
  int pipe2_error = 0;
  int sigaction_fail_at = 0;  // the one call that fails with EINVAL (1-based); 0: none
  int sigaction_calls = 0;
  std::vector<std::array<int, 2>> pipes;

  int Pipe2(int fds[2], int flags) override {
    if (pipe2_error != 0) return errno = pipe2_error, -1;
    const int result = SystemCalls::Pipe2(fds, flags);
    if (result == 0) pipes.push_back({fds[0], fds[1]});
    return result;
  }
  int SigAction(int signal, const struct sigaction* action, struct sigaction* old_action) override {
    if (++sigaction_calls == sigaction_fail_at) return errno = EINVAL, -1;
    return SystemCalls::SigAction(signal, action, old_action);
  }
};

bool IsOpen(int fd) {
  return fcntl(fd, F_GETFD) != -1;
}

bool IsReadable(int fd) {
  pollfd watched = {fd, POLLIN, 0};
  return poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN) != 0;
}

class StopSignalsInProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    struct sigaction earlier = {};
    earlier.sa_handler = EarlierHandler;
    sigemptyset(&earlier.sa_mask);
    for (std::size_t i = 0; i < std::size(kHandled); ++i) {
      ASSERT_EQ(sigaction(kHandled[i], &earlier, &found_[i]), 0);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kHandled); ++i)
      sigaction(kHandled[i], &found_[i], nullptr);
    // Only once no handler of ours can write to them.
    for (const int fd : installed_) close(fd);
    StopSignals::Forget();
    g_earlier_handler_got = 0;
  }
  // StopSignals::Install; the pipe of one that succeeds is closed after the test.
  int InstallWith(StopSignalsCalls& calls) {
    const int fd = StopSignals::Install(calls);
    if (fd >= 0) {
      for (const std::array<int, 2>& ends : calls.pipes)
        installed_.insert(installed_.end(), ends.begin(), ends.end());
    }
    return fd;
  }

 private:
  struct sigaction found_[std::size(kHandled)] = {};
  std::vector<int> installed_;
};

struct HandledRow {
  const char* what;
  int signal;
  friend void PrintTo(const HandledRow& row, std::ostream* out) { *out << row.what; }
};

class StopSignalsEachSignalTest : public StopSignalsInProcessTest,
                                  public ::testing::WithParamInterface<HandledRow> {};

TEST_P(StopSignalsEachSignalTest, IsNotedWakesTheLoopAndLetsInterruptedCallsGoOn) {
  const int signal = GetParam().signal;
  StopSignalsCalls calls;
  const int fd = InstallWith(calls);
  ASSERT_GE(fd, 0);
  struct sigaction now = {};
  ASSERT_EQ(sigaction(signal, nullptr, &now), 0);
  EXPECT_NE(now.sa_flags & SA_RESTART, 0) << "a rename the signal interrupts would fail with EINTR";

  ASSERT_EQ(raise(signal), 0);
  EXPECT_EQ(g_earlier_handler_got, 0) << "the signal went to the handler from before";
  EXPECT_EQ(StopSignals::Received(), signal);
  EXPECT_TRUE(IsReadable(fd)) << "the event loop would not wake";
  StopSignals::Drain(fd, calls);
  EXPECT_FALSE(IsReadable(fd)) << "the event loop would wake again for the same signal";
}

INSTANTIATE_TEST_SUITE_P(Table, StopSignalsEachSignalTest,
                         ::testing::Values(HandledRow{"SIGTERM", SIGTERM},
                                           HandledRow{"SIGHUP", SIGHUP},
                                           HandledRow{"SIGINT", SIGINT}),
                         testing::CaseName());

TEST_F(StopSignalsInProcessTest, HandlerLeavesErrnoAsTheInterruptedCodeHadIt) {
  StopSignalsCalls calls;
  ASSERT_GE(InstallWith(calls), 0);
  // In a full pipe the handler's write fails with EAGAIN, which the code that the signal
  // interrupted must not see in place of its own errno.
  const int write_end = calls.pipes.at(0)[1];
  const char bytes[4096] = {};
  while (write(write_end, bytes, sizeof bytes) > 0) {
  }
  while (write(write_end, bytes, 1) > 0) {
  }
  ASSERT_EQ(errno, EAGAIN);
  errno = EDOM;
  const int raised = raise(SIGTERM);
  const int errno_after = errno;
  ASSERT_EQ(raised, 0);
  EXPECT_EQ(errno_after, EDOM) << std::strerror(errno_after);
  EXPECT_EQ(StopSignals::Received(), SIGTERM) << "a full pipe kept the signal from being noted";
}

struct FailureRow {
  const char* what;
  int pipe2_error;
  int sigaction_fail_at;
  friend void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.what; }
};

class StopSignalsFailedInstallTest : public StopSignalsInProcessTest,
                                     public ::testing::WithParamInterface<FailureRow> {};

TEST_P(StopSignalsFailedInstallTest, LeavesTheHandlersFromBeforeAndNoDescriptorOpen) {
  const FailureRow& row = GetParam();
  StopSignalsCalls calls;
  calls.pipe2_error = row.pipe2_error;
  calls.sigaction_fail_at = row.sigaction_fail_at;
  EXPECT_EQ(InstallWith(calls), -1);

  ASSERT_EQ(calls.pipes.size(), row.pipe2_error != 0 ? 0U : 1U);
  for (const std::array<int, 2>& ends : calls.pipes) {
    EXPECT_FALSE(IsOpen(ends[0])) << "the read end is left open";
    EXPECT_FALSE(IsOpen(ends[1])) << "the write end is left open";
  }
  for (const int signal : kHandled) {
    g_earlier_handler_got = 0;
    ASSERT_EQ(raise(signal), 0);
    EXPECT_EQ(g_earlier_handler_got, signal) << strsignal(signal) << " is still handled by ours";
  }
  EXPECT_EQ(StopSignals::Received(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StopSignalsFailedInstallTest,
                         ::testing::Values(FailureRow{"the pipe cannot be made", EMFILE, 0},
                                           FailureRow{"the first signal cannot be handled", 0, 1},
                                           FailureRow{"the second signal cannot be handled", 0, 2},
                                           FailureRow{"the third signal cannot be handled", 0, 3}),
                         testing::CaseName());

TEST_F(StopSignalsInProcessTest, AFailedInstallLeavesAnEarlierOneWakingItsLoop) {
  StopSignalsCalls first;
  const int fd = InstallWith(first);
  ASSERT_GE(fd, 0);
  // The first two signals are handled anew, the third fails; all three stay with the
  // handlers of the first Install, which must still write to its pipe.
  StopSignalsCalls second;
  second.sigaction_fail_at = 3;
  ASSERT_EQ(InstallWith(second), -1);

  for (const int signal : kHandled) {
    StopSignals::Forget();
    ASSERT_EQ(raise(signal), 0);
    EXPECT_EQ(StopSignals::Received(), signal) << strsignal(signal);
    EXPECT_TRUE(IsReadable(fd)) << strsignal(signal) << ": the event loop would not wake";
    StopSignals::Drain(fd, first);
  }
}

}  // namespace
}  // namespace tovrel
