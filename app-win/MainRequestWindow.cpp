#include "app-win/MainRequestWindow.h"

#include <algorithm>
#include <cstddef>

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
                                 TDetailRows* /*details*/) {
  // A window closed before the question ends the request without renaming anything. The
  // Windows program's question is MessageBoxA's, which has no room for the details.
  if (!BeforeBox()) return false;
  return AskQuestion(main_window_.Handle(), caption, text);
}

void MainRequestWindow::ShowReport(const std::string& text, TDetailRows* details) {
  if (details == nullptr) {
    ShowMessage(text);
    return;
  }
  // MessageBoxA has no details area: the first files that kept their names, and why, follow
  // the text itself, as many as a box can show on a screen.
  constexpr std::size_t kShownLines = 20;
  const std::size_t shown_lines = std::min(details->size(), kShownLines);
  std::string shown = text + "\r\n";
  for (std::size_t i = 0; i < shown_lines; ++i) {
    shown += kLineBreak;
    shown += DetailLine(details->Row(i), main_window_.Texts());
  }
  if (details->size() > shown_lines) shown += "\r\n...";
  ShowMessage(shown);
}

bool MainRequestWindow::OfferUndo(const std::string& text, const std::string& /*undo*/,
                                  TDetailRows* details) {
  // MessageBoxA has no button of the program's own: the summary offers no undo here.
  ShowReport(text, details);
  return false;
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
