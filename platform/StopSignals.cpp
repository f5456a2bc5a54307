#include "platform/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <iterator>

namespace tovrel {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Both are shared with the handler, which may run between any two instructions of the
// code it interrupts, so each is a single sig_atomic_t that it reads whole.
volatile sig_atomic_t g_received = 0;
// The write end of the pipe that wakes the event loop, or -1.
volatile sig_atomic_t g_notify_write = -1;

extern "C" void NoteStopSignal(int signal) {
  g_received = signal;
  const int notify_write = g_notify_write;
  if (notify_write >= 0) {
    // write() is safe in a handler; errno is the interrupted code's. A full pipe already
    // holds a byte that wakes the event loop, so a failed write needs nothing more.
    const int saved = errno;
    const char byte = 1;
    if (::write(notify_write, &byte, 1) < 0) {
    }
    errno = saved;
  }
}

}  // namespace

int StopSignals::Install(SystemCalls& calls) {
  int fds[2];
  if (calls.Pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  const int earlier_write = g_notify_write;
  // Set before the first handler is in place, so that a signal at once finds the pipe.
  g_notify_write = fds[1];
  struct sigaction action = {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // A rename that the signal interrupts is restarted, not failed.
  action.sa_flags = SA_RESTART;
  struct sigaction earlier[std::size(kStopSignals)];
  std::size_t installed = 0;
  while (installed < std::size(kStopSignals) &&
         calls.SigAction(kStopSignals[installed], &action, &earlier[installed]) == 0) {
    ++installed;
  }
  if (installed == std::size(kStopSignals)) return fds[0];

  // Nothing is left half done: the signals handled so far go back to what handled them
  // before, and only then is the pipe closed, so that no handler of ours can write to a
  // descriptor that is closed or has since been given to another file. The write end
  // shared with the handler goes back to what it was, -1 unless an earlier Install put
  // handlers in place that still use its pipe.
  // errno still says why sigaction() failed; putting things back must not change it.
  const int error = errno;
  while (installed > 0) {
    --installed;
    calls.SigAction(kStopSignals[installed], &earlier[installed], nullptr);
  }
  g_notify_write = earlier_write;
  calls.Close(fds[1]);
  calls.Close(fds[0]);
  errno = error;
  return -1;
}

int StopSignals::Received() {
  return g_received;
}

void StopSignals::Drain(int fd, SystemCalls& calls) {
  char bytes[64];
  while (calls.Read(fd, bytes, sizeof bytes) > 0) {
  }
}

void StopSignals::Forget() {
  g_received = 0;
}

}  // namespace tovrel
