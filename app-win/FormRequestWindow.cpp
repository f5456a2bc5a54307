#include "app-win/FormRequestWindow.h"

#include <chrono>

#include "app-win/Dialogs.h"
#include "app-win/Unit1.h"

namespace tovrel {
namespace {

// A counter that moves 10 times a second is still read as running; every new text costs
// the label a repaint in the middle of the renames.
constexpr std::int64_t kStatusIntervalNs = 100'000'000;
// Handling pending messages costs as much as a fast rename even when there are none; once
// a millisecond keeps the window just as responsive to a person.
constexpr std::int64_t kPumpIntervalNs = 1'000'000;

std::string ControlText(HWND control) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  const int length = GetWindowTextA(control, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

}  // namespace

std::int64_t FormRequestWindow::SteadyClock() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

FormRequestWindow::FormRequestWindow(TForm1& form, Clock clock)
    : form_(form), clock_(std::move(clock)) {}

std::string FormRequestWindow::FieldText(TInputField field) {
  switch (field) {
    case ifFolder:
      return form_.FolderBytes();
    case ifExtension:
      return form_.ExtensionBytes();
    case ifPrefix:
      return ControlText(form_.Control(kEdtHead));
    case ifSuffix:
      return ControlText(form_.Control(kEdtTail));
    case ifFindText:
      return ControlText(form_.Control(kEdtFind));
    case ifReplaceText:
      return ControlText(form_.Control(kEdtReplace));
  }
  return std::string();
}

bool FormRequestWindow::RadioButtonChecked(TRenameMode mode) {
  const TControl button = mode == rmSerialNumber ? kRadioButton1
                          : mode == rmAddSuffix  ? kRadioButton2
                                                 : kRadioButton3;
  return SendMessageA(form_.Control(button), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FormRequestWindow::SetStatusText(const std::string& text) {
  // The label is handed its text when messages are next handled, at most a millisecond
  // from now, or before a box opens or the label is hidden.
  pending_status_ = text;
  status_pending_ = true;
}

void FormRequestWindow::FlushStatusText() {
  if (!status_pending_) return;
  SetWindowTextA(form_.Control(kLblTips), pending_status_.c_str());
  form_.FitLabel(kLblTips);
  status_pending_ = false;
  status_shown_at_ = clock_();
}

void FormRequestWindow::SetStatusVisible(bool visible) {
  FlushStatusText();
  ShowWindow(form_.Control(kLblTips), visible ? SW_SHOWNA : SW_HIDE);
}

bool FormRequestWindow::BeforeBox() {
  FlushStatusText();
  // A close that came after the last pump must be seen now, before a box would keep it
  // waiting.
  form_.ProcessPendingMessages();
  return !form_.Closed() && !form_.StopRequested();
}

void FormRequestWindow::ShowMessage(const std::string& text) {
  // After the user closed the window the summary has no one to read it.
  if (!BeforeBox()) return;
  ShowInformation(form_.Handle(), form_.Title(), text);
}

bool FormRequestWindow::AskYesNo(const std::string& text, const std::string& caption,
                                 const std::function<std::string()>& /*details*/) {
  // A window closed before the question ends the request without renaming anything. The
  // Windows program's question is MessageBoxA's, which has no room for the details.
  if (!BeforeBox()) return false;
  return AskQuestion(form_.Handle(), caption, text);
}

bool FormRequestWindow::OfferUndo(const std::string& text, const std::string& /*undo*/) {
  // MessageBoxA has no button of the program's own: the summary offers no undo here.
  ShowMessage(text);
  return false;
}

void FormRequestWindow::ProcessMessages() {
  const std::int64_t now = clock_();
  if (pumped_at_ >= 0 && now - pumped_at_ < kPumpIntervalNs) return;
  if (status_shown_at_ < 0 || now - status_shown_at_ >= kStatusIntervalNs) FlushStatusText();
  form_.ProcessPendingMessages();
  pumped_at_ = now;
}

bool FormRequestWindow::StopRequested() {
  return form_.StopRequested();
}

}  // namespace tovrel
