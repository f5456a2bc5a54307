#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rename/RequestWindow.h"

namespace tovrel {

class TForm1;

// The main window as a rename request sees it. The status label is handed the newest
// text about 10 times a second and always before a box opens or the label is hidden: a
// repaint for every file of a large batch would cost more than the renames themselves, and
// nobody can read that fast. Pending messages are handled at most once a millisecond, for
// the same reason.
class FormRequestWindow : public RequestWindow {
 public:
  // A monotonic clock in nanoseconds.
  using Clock = std::function<std::int64_t()>;
  static std::int64_t SteadyClock();

  explicit FormRequestWindow(TForm1& form, Clock clock = SteadyClock);

  std::string FieldText(TInputField field) override;
  bool RadioButtonChecked(TRenameMode mode) override;
  void SetStatusText(const std::string& text) override;
  void SetStatusVisible(bool visible) override;
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption,
                const std::function<std::string()>& details) override;
  bool OfferUndo(const std::string& text, const std::string& undo) override;
  void ProcessMessages() override;
  bool StopRequested() override;

 private:
  void FlushStatusText();
  // Shows the newest status text and handles pending messages before a box opens; false
  // when the window has been closed or the session ends, and no box is to open.
  bool BeforeBox();

  TForm1& form_;
  Clock clock_;
  std::string pending_status_;
  bool status_pending_ = false;
  std::int64_t status_shown_at_ = -1;  // nanoseconds on clock_; -1: never
  std::int64_t pumped_at_ = -1;
};

}  // namespace tovrel
