#pragma once

#include <QElapsedTimer>
#include <QString>
#include <string>

#include "app/Dialogs.h"
#include "rename/RequestWindow.h"

namespace tovrel {

class TForm1;

// The main window as a rename request sees it. The status label is handed the newest
// text about 10 times a second and always before a box opens or the label is hidden: a
// repaint for every one of 100,000 files would make a batch on a real X server a hundred
// times slower than the renames themselves, and nobody can read that fast. Pending events
// are handled at most once a millisecond, for the same reason.
class FormRequestWindow : public RequestWindow {
 public:
  FormRequestWindow(TForm1& form, Dialogs& dialogs, QString title);

  std::string FieldText(TInputField field) override;
  bool RadioButtonChecked(TRenameMode mode) override;
  void SetStatusText(const std::string& text) override;
  void SetStatusVisible(bool visible) override;
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ProcessMessages() override;
  bool StopRequested() override;

 private:
  void FlushStatusText();
  // Shows the newest status text and handles pending events before a box opens; false when
  // the window has been closed, and no box is to open.
  bool BeforeBox();
  QString Display(const std::string& text) const;

  TForm1& form_;
  Dialogs& dialogs_;
  QString title_;
  std::string pending_status_;
  bool status_pending_ = false;
  QElapsedTimer since_status_shown_;
  QElapsedTimer since_pumped_;
  int asks_since_clock_ = 0;
};

}  // namespace tovrel
