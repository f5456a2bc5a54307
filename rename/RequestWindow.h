#pragma once

#include <optional>
#include <string>

#include "rename/DetailRows.h"
#include "rename/RenameMode.h"

namespace tovrel {

// The texts that a rename request reads from its window: the folder and extension that
// the browse step chose, and the four texts the user types.
enum TRequestInput {
  riFolder,
  riExtension,
  riPrefix,       // of the serial numbers
  riSuffix,       // put before the last dot
  riFindText,     // what the find-and-replace looks for
  riReplaceText,  // and what it puts in its place
};

// What a rename request needs of the window that started it. Texts are byte strings in
// the active code page.
class RequestWindow {
 public:
  virtual ~RequestWindow() = default;
  // The text of `input`; empty when the user typed a character that the active code page
  // cannot hold, which no file name of the batch could take.
  virtual std::optional<std::string> InputText(TRequestInput input) = 0;
  // The rename mode the user chose, if any.
  virtual std::optional<TRenameMode> ChosenMode() = 0;
  // The status text, which shows the progress of a batch; hidden until a batch starts.
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetStatusVisible(bool visible) = 0;
  // A modal notice with one OK button; returns when it is closed.
  virtual void ShowMessage(const std::string& text) = 0;
  // A modal yes/no question owned by the window, Yes the default; true for Yes. `details`,
  // when given, are the rows of what the batch will do with each file; the window asks them
  // for rows only when the user asks to see them, so that a question merely answered costs
  // nothing more.
  virtual bool AskYesNo(const std::string& text, const std::string& caption,
                        TDetailRows* details) = 0;
  // A report (a batch's summary, an undo's result): a modal notice with one OK button, which
  // Enter and Esc press. `details`, when given, are the rows of the files that could not be
  // renamed and why, which the box shows when the user asks for them.
  virtual void ShowReport(const std::string& text, TDetailRows* details) = 0;
  // The summary of a batch that renamed files: ShowReport with a second button `undo`; true
  // when the user chose it.
  virtual bool OfferUndo(const std::string& text, const std::string& undo,
                         TDetailRows* details) = 0;
  // A batch or an undo renames files from now until `running` is false: a request to end
  // the program then waits for the file being renamed, where at any other time it ends the
  // program at once.
  virtual void SetRunning(bool running) { (void)running; }
  // Handles every pending window event (repaints, clicks, keys), then returns.
  virtual void ProcessMessages() = 0;
  // True once the program has been asked to end (a logout, a shutdown, Ctrl+C): a request
  // then stops between two files, never inside a rename, and asks nothing more.
  virtual bool StopRequested() = 0;
  // True once the user asked the running batch or undo to stop (Esc, or closing the window):
  // it stops between two files, after the file being renamed, and says what it did.
  virtual bool CancelRequested() { return false; }
};

}  // namespace tovrel
