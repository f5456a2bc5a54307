#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "rename/RequestWindow.h"

namespace tovrel {

// The pace at which a window on the screen takes part in a batch. The status label is
// handed the newest text about 10 times a second, and always before a box opens or the
// label is hidden: a repaint for every file of a large batch would cost more than the
// renames themselves, and nobody can read that fast. Pending events are handled at most
// once a millisecond, for the same reason. Where calls come much faster than that, the clock
// is read only at every few of them (at most 8), as long as those few take less than a
// millisecond, so that a pump is never more than about a millisecond late. A window derives
// from it and says how it shows a text and handles its events.
class PacedRequestWindow : public RequestWindow {
 public:
  // A monotonic clock in nanoseconds.
  using Clock = std::function<std::int64_t()>;
  static std::int64_t SteadyClock();

  explicit PacedRequestWindow(Clock clock) : clock_(std::move(clock)) {}

  void SetStatusText(const std::string& text) final;
  void ProcessMessages() final;

 protected:
  // Hands the label the newest text, when it has not had it yet.
  void FlushStatusText();
  // The same at `now` on the clock.
  void FlushStatusText(std::int64_t now);
  // Puts `text` into the status label.
  virtual void ShowStatusText(const std::string& text) = 0;
  // Handles every pending window event, then returns.
  virtual void HandlePendingEvents() = 0;

 private:
  Clock clock_;
  std::string pending_status_;
  bool status_pending_ = false;
  std::int64_t status_shown_at_ = -1;  // nanoseconds on clock_; -1: never
  std::int64_t pumped_at_ = -1;
  // The clock is read at every `stride_`-th call of ProcessMessages; `calls_left_` more
  // calls go by before the next reading, which was last at `read_at_`.
  int stride_ = 1;
  int calls_left_ = 0;
  std::int64_t read_at_ = -1;
};

}  // namespace tovrel
