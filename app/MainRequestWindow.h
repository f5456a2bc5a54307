#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Dialogs.h"
#include "app/TovrelApplication.h"
#include "rename/PacedRequestWindow.h"

namespace tovrel {

class DetailsModel;
class MainWindow;

// The main window as a rename request sees it, at the pace of PacedRequestWindow.
class MainRequestWindow : public PacedRequestWindow {
 public:
  MainRequestWindow(MainWindow& main_window, Dialogs& dialogs, QString title,
                    Clock clock = SteadyClock);

  std::optional<std::string> InputText(TRequestInput input) override;
  std::optional<TRenameMode> ChosenMode() override;
  void SetStatusVisible(bool visible) override;
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption, TDetailRows* details) override;
  void ShowReport(const std::string& text, TDetailRows* details) override;
  bool OfferUndo(const std::string& text, const std::string& undo, TDetailRows* details) override;
  void SetRunning(bool running) override;
  bool StopRequested() override;
  bool CancelRequested() override;

 private:
  void ShowStatusText(const std::string& text) override;
  void HandlePendingEvents() override;
  // Shows the newest status text and handles pending events before a box opens; false when
  // the window has been closed, and no box is to open.
  bool BeforeBox();
  // BeforeBox for a box that shows a report or a message. After a signal to end the
  // program no box opens, and `report` is said on standard error instead.
  bool BeforeReport(TovrelApplication::ReportScope& report);
  // `text` as one line for standard error, as the window would show it, in the characters
  // of the locale; empty before a batch or an undo has run, when no text tells of renames.
  std::string ReportLine(const std::string& text) const;
  QString Display(const std::string& text) const;
  // The model of a box's view of `details`; none without them. Making it asks the rows for
  // nothing.
  std::unique_ptr<DetailsModel> Model(TDetailRows* details) const;

  MainWindow& main_window_;
  Dialogs& dialogs_;
  QString title_;
  bool ran_ = false;  // a batch or an undo has run in this request
};

}  // namespace tovrel
