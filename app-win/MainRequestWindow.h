#pragma once

#include <cstdint>
#include <string>

#include "app-win/DetailsDialog.h"
#include "rename/PacedRequestWindow.h"

namespace tovrel {

class MainWindow;

// The main window as a rename request sees it, at the pace of PacedRequestWindow.
class MainRequestWindow : public PacedRequestWindow {
 public:
  explicit MainRequestWindow(MainWindow& main_window, Clock clock = SteadyClock);

  std::optional<std::string> InputText(TRequestInput input) override;
  std::optional<TRenameMode> ChosenMode() override;
  void SetStatusVisible(bool visible) override;
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption, TDetailRows* details) override;
  void ShowReport(const std::string& text, TDetailRows* details) override;
  bool OfferUndo(const std::string& text, const std::string& undo, TDetailRows* details) override;
  bool StopRequested() override;
  void SetRunning(bool running) override;
  bool CancelRequested() override;

 private:
  void ShowStatusText(const std::string& text) override;
  void HandlePendingEvents() override;
  // Shows the newest status text and handles pending messages before a box opens; false
  // when the window has been closed or the session ends, and no box is to open.
  bool BeforeBox();
  // The program's own box with `caption`, `text` and `details`, answers still to be given.
  TDetailsBox Box(const std::string& caption, const std::string& text, TDetailRows* details) const;

  MainWindow& main_window_;
};

}  // namespace tovrel
