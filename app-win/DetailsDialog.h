#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "rename/DetailRows.h"
#include "rename/Texts.h"
#include "util/CodePage.h"

namespace tovrel {

// The ids of the details dialog's own controls, beside the ids of its answer buttons (IDYES,
// IDNO, IDOK, kUndoButtonId), so that a program driving it finds each with GetDlgItem.
enum TDetailsDialogId : int {
  kDetailsMessageId = 200,  // the message
  kDetailsIconId,           // the question's icon
  kDetailsButtonId,         // the button that opens and closes the details
  kKeptOnlyBoxId,           // the check box that shows only the files that keep their names
  kDetailsListId,           // the list of the files
  kUndoButtonId,            // the summary's undo
};

// A button of the box that answers it: the dialog ends with its id.
struct TAnswerButton {
  int id;
  std::wstring caption;
};

// What the box asks or tells. Texts are bytes of the ANSI code page.
struct TDetailsBox {
  std::string caption;
  std::string text;
  bool question = false;  // with the question icon
  // Left to right; the first is the one the keyboard focus starts on.
  std::vector<TAnswerButton> answers;
  int default_answer = IDOK;  // the answer of Enter
  int escape_answer = IDOK;   // the answer of Esc and of the close box
  // What the details button opens; the rows are asked for only once it is pressed, and then
  // only for the rows the list shows.
  TDetailRows* details = nullptr;
  std::string error_caption;  // the caption of the box for an error inside the dialog
};

// A message box of the program's own, for a question or a report with details, or with a
// button that the system's message box has not: the message, the answer buttons, and a
// details button that opens the files below them in a list that scrolls, sorts by a click
// on a column's title and can show the files that keep their names alone. The box can be
// resized while its details are open. Modal to `owner`; returns the id of the answer.
// `texts` are in the code page `cp`.
int ShowDetailsDialog(HWND owner, const TDetailsBox& box, const TTexts& texts, TCodePage cp);

// The caption that the system's message box gives its button `id` (IDOK, IDYES, IDNO) in
// the user's language.
std::wstring SystemButtonCaption(int id);

}  // namespace tovrel
