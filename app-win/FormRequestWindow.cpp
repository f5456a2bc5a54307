#include "app-win/FormRequestWindow.h"

#include "app-win/Dialogs.h"
#include "app-win/Unit1.h"

namespace tovrel {
namespace {

std::string ControlText(HWND control) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  const int length = GetWindowTextA(control, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

}  // namespace

FormRequestWindow::FormRequestWindow(TForm1& form, Clock clock)
    : PacedRequestWindow(std::move(clock)), form_(form) {}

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

void FormRequestWindow::ShowStatusText(const std::string& text) {
  SetWindowTextA(form_.Control(kLblTips), text.c_str());
  form_.FitLabel(kLblTips);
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

void FormRequestWindow::ShowReport(const std::string& text,
                                   const std::function<std::string()>& details) {
  if (!details) {
    ShowMessage(text);
    return;
  }
  // MessageBoxA has no details area: the first files that kept their names, and why, follow
  // the text itself, as many as a box can show on a screen.
  constexpr int kShownLines = 20;
  const std::string listed = details();
  std::size_t end = 0;
  for (int line = 0; line < kShownLines && end != std::string::npos; ++line) {
    end = listed.find("\r\n", end == 0 ? 0 : end + 2);
  }
  std::string shown = text + "\r\n\r\n" + listed.substr(0, end);
  if (end != std::string::npos) shown += "\r\n...";
  ShowMessage(shown);
}

bool FormRequestWindow::OfferUndo(const std::string& text, const std::string& /*undo*/,
                                  const std::function<std::string()>& details) {
  // MessageBoxA has no button of the program's own: the summary offers no undo here.
  ShowReport(text, details);
  return false;
}

void FormRequestWindow::HandlePendingEvents() {
  form_.ProcessPendingMessages();
}

bool FormRequestWindow::StopRequested() {
  return form_.StopRequested();
}

}  // namespace tovrel
