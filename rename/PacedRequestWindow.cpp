#include "rename/PacedRequestWindow.h"

#include <algorithm>
#include <chrono>

namespace tovrel {
namespace {

// In the middle of a batch a new text costs the window a layout and a repaint in caches that
// the renames in between have filled with other things; a counter that moves 10 times a
// second is still read as running, and is easier to read.
constexpr std::int64_t kStatusIntervalNs = 100'000'000;
// Handling pending events costs as much as a fast rename even when there are none; once a
// millisecond keeps the window just as responsive to a person.
constexpr std::int64_t kPumpIntervalNs = 1'000'000;
// Reading the clock costs 30-40 ns, several percent of what the program itself does for a
// file whose rename takes 9 us (tmpfs). Calls closer together than this share one reading:
// the stride of calls between two readings doubles while a stride takes less than this, up
// to kMaxStride calls, and is back at one call as soon as a stride takes longer than a pump
// interval.
constexpr std::int64_t kReadIntervalNs = 100'000;
// Files that suddenly take long (a network volume that stalls) then keep the window from its
// events for this many files at most before the clock is read at every call again.
constexpr int kMaxStride = 8;

}  // namespace

std::int64_t PacedRequestWindow::SteadyClock() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void PacedRequestWindow::SetStatusText(const std::string& text) {
  // The label is handed its text when events are next handled, at most a millisecond
  // from now, or before a box opens or the label is hidden.
  pending_status_ = text;
  status_pending_ = true;
}

void PacedRequestWindow::FlushStatusText() {
  if (status_pending_) FlushStatusText(clock_());
}

void PacedRequestWindow::FlushStatusText(std::int64_t now) {
  if (!status_pending_) return;
  ShowStatusText(pending_status_);
  status_pending_ = false;
  status_shown_at_ = now;
}

void PacedRequestWindow::ProcessMessages() {
  if (--calls_left_ > 0) return;
  const std::int64_t now = clock_();
  if (read_at_ >= 0 && now - read_at_ < kReadIntervalNs) {
    stride_ = std::min(stride_ * 2, kMaxStride);
  } else if (read_at_ < 0 || now - read_at_ > kPumpIntervalNs) {
    stride_ = 1;
  }
  read_at_ = now;
  calls_left_ = stride_;
  if (pumped_at_ >= 0 && now - pumped_at_ < kPumpIntervalNs) return;
  if (status_shown_at_ < 0 || now - status_shown_at_ >= kStatusIntervalNs) FlushStatusText(now);
  HandlePendingEvents();
  pumped_at_ = now;
}

}  // namespace tovrel
