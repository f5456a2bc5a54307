#include "app/FormRequestWindow.h"

#include <QCoreApplication>
#include <chrono>

#include "app/TextBridge.h"
#include "app/Unit1.h"
#include "platform/StopSignals.h"
#include "ui_TForm1.h"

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

std::int64_t FormRequestWindow::SteadyClock() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

FormRequestWindow::FormRequestWindow(TForm1& form, Dialogs& dialogs, QString title, Clock clock)
    : form_(form), dialogs_(dialogs), title_(std::move(title)), clock_(std::move(clock)) {}

std::string FormRequestWindow::FieldText(TInputField field) {
  const Ui::TForm1& ui = *form_.ui_;
  switch (field) {
    case ifFolder:
      return form_.folder_bytes_;
    case ifExtension:
      return form_.extension_bytes_;
    case ifPrefix:
      return Bytes(ui.edtHead->text(), form_.cp_);
    case ifSuffix:
      return Bytes(ui.edtTail->text(), form_.cp_);
    case ifFindText:
      return Bytes(ui.edtFind->text(), form_.cp_);
    case ifReplaceText:
      return Bytes(ui.edtReplace->text(), form_.cp_);
  }
  return std::string();
}

bool FormRequestWindow::RadioButtonChecked(TRenameMode mode) {
  const Ui::TForm1& ui = *form_.ui_;
  switch (mode) {
    case rmSerialNumber:
      return ui.RadioButton1->isChecked();
    case rmAddSuffix:
      return ui.RadioButton2->isChecked();
    case rmReplaceText:
      return ui.RadioButton3->isChecked();
  }
  return false;
}

void FormRequestWindow::SetStatusText(const std::string& text) {
  pending_status_ = text;
  status_pending_ = true;
  // The label is handed its text when events are next handled, at most a millisecond
  // from now, or before a box opens or the label is hidden.
}

void FormRequestWindow::FlushStatusText() {
  if (!status_pending_) return;
  QLabel* label = form_.ui_->lblTips;
  label->setText(Display(pending_status_));
  label->adjustSize();
  status_pending_ = false;
  status_shown_at_ = clock_();
}

void FormRequestWindow::SetStatusVisible(bool visible) {
  FlushStatusText();
  form_.ui_->lblTips->setVisible(visible);
}

bool FormRequestWindow::BeforeBox() {
  FlushStatusText();
  // A close that came after the last pump must be seen now: Qt drops a close request for
  // a window that a box blocks, and the window would stay open after the box.
  QCoreApplication::processEvents();
  return !form_.closed_;
}

void FormRequestWindow::ShowMessage(const std::string& text) {
  // After the user closed the window the summary has no one to read it.
  if (!BeforeBox()) return;
  dialogs_.Inform(&form_, title_, Display(text));
}

bool FormRequestWindow::OfferUndo(const std::string& text, const std::string& undo) {
  // After the user closed the window the summary has no one to read it, and the batch
  // stays as it is.
  if (!BeforeBox()) return false;
  return dialogs_.InformWithUndo(&form_, title_, Display(text), Display(undo));
}

bool FormRequestWindow::AskYesNo(const std::string& text, const std::string& caption,
                                 const std::function<std::string()>& details) {
  // A window closed, or a program asked to end, before the question ends the request
  // without renaming anything.
  if (!BeforeBox() || StopRequested()) return false;
  std::function<QString()> shown_details;
  if (details) shown_details = [this, &details] { return Display(details()); };
  return dialogs_.Ask(&form_, Display(caption), Display(text), shown_details);
}

void FormRequestWindow::ProcessMessages() {
  const std::int64_t now = clock_();
  if (pumped_at_ >= 0 && now - pumped_at_ < kPumpIntervalNs) return;
  if (status_shown_at_ < 0 || now - status_shown_at_ >= kStatusIntervalNs) FlushStatusText();
  QCoreApplication::processEvents();
  pumped_at_ = now;
}

bool FormRequestWindow::StopRequested() {
  return StopSignals::Received() != 0;
}

QString FormRequestWindow::Display(const std::string& text) const {
  QString shown = tovrel::Display(text, form_.cp_);
  // The question's lines are separated by CR LF; a Qt label breaks lines at LF alone.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

}  // namespace tovrel
