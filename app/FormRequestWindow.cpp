#include "app/FormRequestWindow.h"

#include <QCoreApplication>

#include "app/TextBridge.h"
#include "app/Unit1.h"
#include "platform/StopSignals.h"
#include "ui_TForm1.h"

namespace tovrel {
FormRequestWindow::FormRequestWindow(TForm1& form, Dialogs& dialogs, QString title, Clock clock)
    : PacedRequestWindow(std::move(clock)),
      form_(form),
      dialogs_(dialogs),
      title_(std::move(title)) {}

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

void FormRequestWindow::ShowStatusText(const std::string& text) {
  QLabel* label = form_.ui_->lblTips;
  label->setText(Display(text));
  label->adjustSize();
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

bool FormRequestWindow::BeforeReport(TovrelApplication::ReportScope& report) {
  // BeforeBox handles pending events, and a signal may come in among them.
  const bool open = !StopRequested() && BeforeBox();
  if (!StopRequested()) return open;
  report.Say();
  return false;
}

void FormRequestWindow::ShowMessage(const std::string& text) {
  TovrelApplication::ReportScope report(ReportLine(text));
  // After the user closed the window the summary has no one to read it.
  if (!BeforeReport(report)) return;
  dialogs_.Inform(&form_, title_, Display(text));
}

void FormRequestWindow::ShowReport(const std::string& text,
                                   const std::function<std::string()>& details) {
  TovrelApplication::ReportScope report(ReportLine(text));
  if (!BeforeReport(report)) return;
  if (!details) {
    dialogs_.Inform(&form_, title_, Display(text));
    return;
  }
  dialogs_.InformWithDetails(&form_, title_, Display(text), ShownDetails(details));
}

bool FormRequestWindow::OfferUndo(const std::string& text, const std::string& undo,
                                  const std::function<std::string()>& details) {
  TovrelApplication::ReportScope report(ReportLine(text));
  // After the user closed the window, or a signal, the summary has no one to read it, and
  // the batch stays as it is.
  if (!BeforeReport(report)) return false;
  const bool chosen = dialogs_.InformWithUndo(&form_, title_, Display(text), Display(undo),
                                              details ? ShownDetails(details) : nullptr);
  return chosen && !StopRequested();
}

std::function<QString()> FormRequestWindow::ShownDetails(
    const std::function<std::string()>& details) const {
  return [this, &details] { return Display(details()); };
}

bool FormRequestWindow::AskYesNo(const std::string& text, const std::string& caption,
                                 const std::function<std::string()>& details) {
  // A window closed, or a program asked to end, before the question ends the request
  // without renaming anything.
  if (!BeforeBox() || StopRequested()) return false;
  const bool yes = dialogs_.Ask(&form_, Display(caption), Display(text),
                                details ? ShownDetails(details) : nullptr);
  // Nor is anything renamed when a signal came while the question was open.
  return yes && !StopRequested();
}

void FormRequestWindow::HandlePendingEvents() {
  QCoreApplication::processEvents();
}

void FormRequestWindow::SetRunning(bool running) {
  if (running) ran_ = true;
  TovrelApplication::SetRenaming(running);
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

std::string FormRequestWindow::ReportLine(const std::string& text) const {
  if (!ran_) return std::string();
  QString line = Display(text);
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return Bytes(line, form_.cp_);
}

}  // namespace tovrel
