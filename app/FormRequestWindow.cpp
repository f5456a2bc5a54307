#include "app/FormRequestWindow.h"

#include <QCoreApplication>

#include "app/TextBridge.h"
#include "app/Unit1.h"
#include "platform/StopSignals.h"
#include "ui_TForm1.h"

namespace tovrel {
namespace {

// In the middle of a batch a new text costs the window about a millisecond of layout and
// painting: the renames in between have pushed Qt's code and data out of the caches. At
// 30 texts a second that was 3% of a batch on tmpfs, at 10 a second it is 1%; a counter
// that moves 10 times a second is still read as running, and is easier to read.
constexpr qint64 kStatusIntervalMs = 100;
// Handling pending events costs several microseconds in a batch even when there are none,
// as much as a rename on tmpfs and far more than listing an entry; once a millisecond keeps
// the window just as responsive to a person.
constexpr qint64 kPumpIntervalNs = 1000000;
constexpr int kAsksPerClockReading = 8;

}  // namespace

FormRequestWindow::FormRequestWindow(TForm1& form, Dialogs& dialogs, QString title)
    : form_(form), dialogs_(dialogs), title_(std::move(title)) {}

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
  since_status_shown_.start();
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

bool FormRequestWindow::AskYesNo(const std::string& text, const std::string& caption) {
  // A window closed, or a program asked to end, before the question ends the request
  // without renaming anything.
  if (!BeforeBox() || StopRequested()) return false;
  return dialogs_.Ask(&form_, Display(caption), Display(text));
}

void FormRequestWindow::ProcessMessages() {
  // The listing asks after every entry, a few hundred nanoseconds apart: reading the clock
  // every time would be a tenth of the listing's cost.
  if (since_pumped_.isValid() && ++asks_since_clock_ < kAsksPerClockReading) return;
  asks_since_clock_ = 0;
  if (since_pumped_.isValid() && since_pumped_.nsecsElapsed() < kPumpIntervalNs) return;
  if (!since_status_shown_.isValid() || since_status_shown_.elapsed() >= kStatusIntervalMs) {
    FlushStatusText();
  }
  QCoreApplication::processEvents();
  since_pumped_.start();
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
