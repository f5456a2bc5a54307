#include "rename/PacedRequestWindow.h"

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
  if (!status_pending_) return;
  ShowStatusText(pending_status_);
  status_pending_ = false;
  status_shown_at_ = clock_();
}

void PacedRequestWindow::ProcessMessages() {
  const std::int64_t now = clock_();
  if (pumped_at_ >= 0 && now - pumped_at_ < kPumpIntervalNs) return;
  if (status_shown_at_ < 0 || now - status_shown_at_ >= kStatusIntervalNs) FlushStatusText();
  HandlePendingEvents();
  pumped_at_ = now;
}

}  // namespace tovrel
