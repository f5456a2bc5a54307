#include "app-win/MainRequestWindow.h"

#include <cstddef>

#include "app-win/DetailsDialog.h"
#include "app-win/Dialogs.h"
#include "app-win/MainWindow.h"
#include "platform-win/Locale.h"

namespace tovrel {
namespace {

// What the user typed into a field, in the ANSI code page; nothing when it holds a character
// that the code page cannot hold. The fields are Unicode controls and are read as such: read
// through the ANSI call, such a character would arrive as '?' and could not be told from a
// typed one.
std::optional<std::string> TypedText(HWND field) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  const int length = GetWindowTextW(field, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return AnsiFromWide(text);
}

}  // namespace

MainRequestWindow::MainRequestWindow(MainWindow& main_window, Clock clock)
    : PacedRequestWindow(std::move(clock)), main_window_(main_window) {}

std::optional<std::string> MainRequestWindow::InputText(TRequestInput input) {
  switch (input) {
    case riFolder:
      return main_window_.FolderBytes();
    case riExtension:
      return main_window_.ExtensionBytes();
    case riPrefix:
      return TypedText(main_window_.Control(kPrefixField));
    case riSuffix:
      return TypedText(main_window_.Control(kSuffixField));
    case riFindText:
      return TypedText(main_window_.Control(kFindField));
    case riReplaceText:
      return TypedText(main_window_.Control(kReplaceField));
  }
  return std::string();
}

std::optional<TRenameMode> MainRequestWindow::ChosenMode() {
  const auto checked = [&](TControl button) {
    return SendMessageA(main_window_.Control(button), BM_GETCHECK, 0, 0) == BST_CHECKED;
  };
  if (checked(kSerialRadio)) return rmSerialNumber;
  if (checked(kSuffixRadio)) return rmAddSuffix;
  if (checked(kReplaceRadio)) return rmReplaceText;
  return std::nullopt;
}

void MainRequestWindow::ShowStatusText(const std::string& text) {
  SetWindowTextA(main_window_.Control(kStatusLabel), text.c_str());
  main_window_.FitLabel(kStatusLabel);
}

void MainRequestWindow::SetStatusVisible(bool visible) {
  FlushStatusText();
  ShowWindow(main_window_.Control(kStatusLabel), visible ? SW_SHOWNA : SW_HIDE);
}

bool MainRequestWindow::BeforeBox() {
  FlushStatusText();
  // A close that came after the last pump must be seen now, before a box would keep it
  // waiting.
  main_window_.ProcessPendingMessages();
  return !main_window_.Closed() && !main_window_.StopRequested();
}

void MainRequestWindow::ShowMessage(const std::string& text) {
  // After the user closed the window the summary has no one to read it.
  if (!BeforeBox()) return;
  ShowInformation(main_window_.Handle(), main_window_.Title(), text);
}

bool MainRequestWindow::AskYesNo(const std::string& text, const std::string& caption,
                                 TDetailRows* details) {
  // A window closed, or a session ending, before the question ends the request without
  // renaming anything.
  if (!BeforeBox()) return false;
  if (details == nullptr) return AskQuestion(main_window_.Handle(), caption, text);
  TDetailsBox box = Box(caption, text, details);
  box.question = true;
  box.answers = {{IDYES, SystemButtonCaption(IDYES)}, {IDNO, SystemButtonCaption(IDNO)}};
  box.default_answer = IDYES;
  box.escape_answer = IDNO;
  const bool yes = ShowDetailsDialog(main_window_.Handle(), box, main_window_.Texts(),
                                     main_window_.CodePage()) == IDYES;
  // Nor is anything renamed when the session began to end while the question was open.
  return yes && !main_window_.StopRequested();
}

void MainRequestWindow::ShowReport(const std::string& text, TDetailRows* details) {
  if (details == nullptr) {
    ShowMessage(text);
    return;
  }
  if (!BeforeBox()) return;
  TDetailsBox box = Box(main_window_.Title(), text, details);
  box.answers = {{IDOK, SystemButtonCaption(IDOK)}};
  ShowDetailsDialog(main_window_.Handle(), box, main_window_.Texts(), main_window_.CodePage());
}

bool MainRequestWindow::OfferUndo(const std::string& text, const std::string& undo,
                                  TDetailRows* details) {
  // After the user closed the window, or the session began to end, the summary has no one
  // to read it, and the batch stays as it is.
  if (!BeforeBox()) return false;
  // The system's message box has no button of the program's own: the summary is the
  // program's box, with or without details. OK stays the button of Enter and Esc.
  TDetailsBox box = Box(main_window_.Title(), text, details);
  box.answers = {{IDOK, SystemButtonCaption(IDOK)}, {kUndoButtonId, WideFromAnsi(undo)}};
  const bool chosen = ShowDetailsDialog(main_window_.Handle(), box, main_window_.Texts(),
                                        main_window_.CodePage()) == kUndoButtonId;
  return chosen && !main_window_.StopRequested();
}

TDetailsBox MainRequestWindow::Box(const std::string& caption, const std::string& text,
                                   TDetailRows* details) const {
  TDetailsBox box;
  box.caption = caption;
  box.text = text;
  box.details = details;
  box.error_caption = main_window_.Title();
  return box;
}

void MainRequestWindow::HandlePendingEvents() {
  main_window_.ProcessPendingMessages();
}

bool MainRequestWindow::StopRequested() {
  return main_window_.StopRequested();
}

void MainRequestWindow::SetRunning(bool running) {
  main_window_.SetRunning(running);
}

bool MainRequestWindow::CancelRequested() {
  return main_window_.CancelRequested();
}

}  // namespace tovrel
