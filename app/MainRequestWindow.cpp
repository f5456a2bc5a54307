#include "app/MainRequestWindow.h"

#include <QCoreApplication>

#include "app/DetailsModel.h"
#include "app/MainWindow.h"
#include "app/TextBridge.h"
#include "platform/StopSignals.h"
#include "ui_MainWindow.h"

namespace tovrel {
MainRequestWindow::MainRequestWindow(MainWindow& main_window, Dialogs& dialogs, QString title,
                                     Clock clock)
    : PacedRequestWindow(std::move(clock)),
      main_window_(main_window),
      dialogs_(dialogs),
      title_(std::move(title)) {}

std::optional<std::string> MainRequestWindow::InputText(TRequestInput input) {
  const Ui::MainWindow& ui = *main_window_.ui_;
  switch (input) {
    case riFolder:
      return main_window_.folder_bytes_;
    case riExtension:
      return main_window_.extension_bytes_;
    case riPrefix:
      return Bytes(ui.prefixField->text(), main_window_.cp_);
    case riSuffix:
      return Bytes(ui.suffixField->text(), main_window_.cp_);
    case riFindText:
      return Bytes(ui.findField->text(), main_window_.cp_);
    case riReplaceText:
      return Bytes(ui.replaceField->text(), main_window_.cp_);
  }
  return std::string();
}

std::optional<TRenameMode> MainRequestWindow::ChosenMode() {
  const Ui::MainWindow& ui = *main_window_.ui_;
  if (ui.serialRadio->isChecked()) return rmSerialNumber;
  if (ui.suffixRadio->isChecked()) return rmAddSuffix;
  if (ui.replaceRadio->isChecked()) return rmReplaceText;
  return std::nullopt;
}

void MainRequestWindow::ShowStatusText(const std::string& text) {
  QLabel* label = main_window_.ui_->statusLabel;
  label->setText(Display(text));
  label->adjustSize();
}

void MainRequestWindow::SetStatusVisible(bool visible) {
  FlushStatusText();
  main_window_.ui_->statusLabel->setVisible(visible);
}

bool MainRequestWindow::BeforeBox() {
  FlushStatusText();
  // A close that came after the last pump must be seen now: Qt drops a close request for
  // a window that a box blocks, and the window would stay open after the box.
  QCoreApplication::processEvents();
  return !main_window_.closed_;
}

bool MainRequestWindow::BeforeReport(TovrelApplication::ReportScope& report) {
  // BeforeBox handles pending events, and a signal may come in among them.
  const bool open = !StopRequested() && BeforeBox();
  if (!StopRequested()) return open;
  report.Say();
  return false;
}

void MainRequestWindow::ShowMessage(const std::string& text) {
  TovrelApplication::ReportScope report(ReportLine(text));
  // After the user closed the window the summary has no one to read it.
  if (!BeforeReport(report)) return;
  dialogs_.Inform(&main_window_, title_, Display(text));
}

void MainRequestWindow::ShowReport(const std::string& text, TDetailRows* details) {
  TovrelApplication::ReportScope report(ReportLine(text));
  if (!BeforeReport(report)) return;
  if (details == nullptr) {
    dialogs_.Inform(&main_window_, title_, Display(text));
    return;
  }
  DetailsModel model(*details, main_window_.texts_, main_window_.cp_);
  dialogs_.InformWithDetails(&main_window_, title_, Display(text), model);
}

bool MainRequestWindow::OfferUndo(const std::string& text, const std::string& undo,
                                  TDetailRows* details) {
  TovrelApplication::ReportScope report(ReportLine(text));
  // After the user closed the window, or a signal, the summary has no one to read it, and
  // the batch stays as it is.
  if (!BeforeReport(report)) return false;
  const std::unique_ptr<DetailsModel> model = Model(details);
  const bool chosen =
      dialogs_.InformWithUndo(&main_window_, title_, Display(text), Display(undo), model.get());
  return chosen && !StopRequested();
}

std::unique_ptr<DetailsModel> MainRequestWindow::Model(TDetailRows* details) const {
  if (details == nullptr) return nullptr;
  return std::make_unique<DetailsModel>(*details, main_window_.texts_, main_window_.cp_);
}

bool MainRequestWindow::AskYesNo(const std::string& text, const std::string& caption,
                                 TDetailRows* details) {
  // A window closed, or a program asked to end, before the question ends the request
  // without renaming anything.
  if (!BeforeBox() || StopRequested()) return false;
  const std::unique_ptr<DetailsModel> model = Model(details);
  const bool yes = dialogs_.Ask(&main_window_, Display(caption), Display(text), model.get());
  // Nor is anything renamed when a signal came while the question was open.
  return yes && !StopRequested();
}

void MainRequestWindow::HandlePendingEvents() {
  QCoreApplication::processEvents();
}

void MainRequestWindow::SetRunning(bool running) {
  if (running) ran_ = true;
  main_window_.running_ = running;
  main_window_.cancel_requested_ = false;
  TovrelApplication::SetRenaming(running);
}

bool MainRequestWindow::StopRequested() {
  return StopSignals::Received() != 0;
}

bool MainRequestWindow::CancelRequested() {
  // A window closed during a run stops it as Esc does; the program then ends, after the
  // file being renamed, with no summary to a window that is gone.
  return main_window_.cancel_requested_ || main_window_.closed_;
}

QString MainRequestWindow::Display(const std::string& text) const {
  QString shown = tovrel::Display(text, main_window_.cp_);
  // The question's lines are separated by CR LF; a Qt label breaks lines at LF alone.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

std::string MainRequestWindow::ReportLine(const std::string& text) const {
  if (!ran_) return std::string();
  QString line = Display(text);
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return FromUtf8(line.toStdString(), main_window_.cp_);
}

}  // namespace tovrel
