#include "platform/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace tovrel {
namespace {

volatile sig_atomic_t g_received = 0;
int g_notify_write = -1;

extern "C" void NoteStopSignal(int signal) {
  g_received = signal;
  if (g_notify_write >= 0) {
    // write() is safe in a handler; errno is the interrupted code's. A full pipe already
    // holds a byte that wakes the event loop, so a failed write needs nothing more.
    const int saved = errno;
    const char byte = 1;
    if (::write(g_notify_write, &byte, 1) < 0) {
    }
    errno = saved;
  }
}

}  // namespace

int StopSignals::Install(SystemCalls& calls) {
  int fds[2];
  if (calls.Pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  g_notify_write = fds[1];
  struct sigaction action = {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // A rename that the signal interrupts is restarted, not failed.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    if (calls.SigAction(signal, &action, nullptr) != 0) return -1;
  }
  return fds[0];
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
