#pragma once

#include "platform/SystemCalls.h"

namespace tovrel {

// SIGTERM, SIGHUP and SIGINT (a shutdown, a logout, Ctrl+C in a terminal) ask the program
// to end. Ended at once, it could stop between the two steps of a rename that is not
// atomic on some file systems (a link and an unlink, or a case-only rename through a
// temporary name) and leave a file under two names. So the handlers only note the request;
// a running batch stops between two files, and the program then ends.
class StopSignals {
 public:
  // Installs the handlers. Returns a descriptor that becomes readable when a signal
  // arrives, for an event loop to watch, or -1 when they could not be installed; then the
  // signals are handled as before the call, and it leaves no descriptor open.
  static int Install(SystemCalls& calls = SystemCalls::Real());
  // The signal that asked the program to end, or 0.
  static int Received();
  // Empties the descriptor that Install returned, once its event has been handled.
  static void Drain(int fd, SystemCalls& calls = SystemCalls::Real());
  // Forgets a request that has been answered (for tests that send themselves a signal).
  static void Forget();
};

}  // namespace tovrel
