#include "rename/RenameRequest.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "rename/BatchPlan.h"
#include "rename/BatchRecord.h"
#include "rename/FailureRows.h"
#include "rename/ListFilesByExt.h"
#include "rename/RenamePlan.h"
#include "rename/RenamePreview.h"
#include "util/PathSplit.h"
#include "util/TextCase.h"

namespace tovrel {
namespace {

// Whether the batch of `mode` reads `input`.
bool ModeReads(TRenameMode mode, TRequestInput input) {
  switch (input) {
    case riPrefix:
      return mode == rmSerialNumber;
    case riSuffix:
      return mode == rmAddSuffix;
    case riFindText:
    case riReplaceText:
      return mode == rmReplaceText;
    case riFolder:
    case riExtension:
      break;
  }
  return true;
}

// The request's inputs as the window holds them. `unheld` gets those whose typed text holds
// a character of no file name in the code page; they read as empty.
TRenameInputs ReadInputs(RequestWindow& window, TCodePage cp, std::vector<TRequestInput>& unheld) {
  const auto read = [&](TRequestInput input) {
    std::optional<std::string> text = window.InputText(input);
    if (!text) unheld.push_back(input);
    return text ? Trim(*text) : std::string();
  };
  TRenameInputs inputs;
  // Linux file names are case-sensitive: a lower-cased folder would name another folder.
  inputs.folder = read(riFolder);
  inputs.extension = LowerCase(read(riExtension), cp);
  inputs.prefix = LowerCase(read(riPrefix), cp);
  inputs.suffix = LowerCase(read(riSuffix), cp);
  inputs.find_text = LowerCase(read(riFindText), cp);
  inputs.replace_text = LowerCase(read(riReplaceText), cp);
  return inputs;
}

const std::string* FailedCheck(TRenameMode mode, const TRenameInputs& inputs,
                               FileSystem& file_system, const TTexts& texts) {
  if (!file_system.IsDirectory(inputs.folder)) return &texts[TTextId::kNoFolder];
  if (inputs.extension.size() < 3 || inputs.extension.front() != '.') {
    return &texts[TTextId::kNoExtension];
  }
  if (mode == rmAddSuffix && inputs.suffix.empty()) return &texts[TTextId::kNoSuffix];
  if (mode == rmReplaceText && inputs.find_text.empty()) return &texts[TTextId::kNoFindText];
  return nullptr;
}

std::string Question(TRenameMode mode, const TRenameInputs& inputs, std::size_t count,
                     const TTexts& texts) {
  std::string text =
      Fill<TTextId::kQuestionBatch>(texts, inputs.folder, inputs.extension, std::to_string(count));
  text += kLineBreak;
  switch (mode) {
    case rmSerialNumber:
      return text + Fill<TTextId::kQuestionSerial>(texts, inputs.prefix, inputs.extension);
    case rmAddSuffix:
      return text + Fill<TTextId::kQuestionSuffix>(texts, inputs.suffix);
    case rmReplaceText:
      return text + Fill<TTextId::kQuestionReplace>(texts, inputs.find_text, inputs.replace_text);
  }
  return text;
}

// The progress texts of a batch or an undo: "%d/%d", the number of files done and the count.
// The text is filled with the count once; the text of each file is then that with its
// number put in, where filling the text anew for each of a million files cost more than
// anything else that the request does between two renames.
struct TProgress {
  std::string before;  // the text before the number of files done
  std::string after;   // and after it, the count filled in
  std::string text;    // the newest text
};

TProgress ProgressOf(std::size_t count, const TTexts& texts) {
  const std::string& pattern = texts[TTextId::kProgress];
  std::size_t first = 0;
  while (first < pattern.size() && !text_table::IsPlace(pattern, first)) ++first;
  // Nothing before the first place is filled, so the text with that place left empty splits
  // there into what comes before the number and what comes after it.
  const std::string filled = Fill<TTextId::kProgress>(texts, std::string(), std::to_string(count));
  return {filled.substr(0, first), filled.substr(first), std::string()};
}

// The progress text of the `done`-th file.
const std::string& Progress(std::size_t done, TProgress& progress) {
  char number[24];
  const auto end = std::to_chars(std::begin(number), std::end(number), done).ptr;
  progress.text.assign(progress.before);
  progress.text.append(number, end);
  progress.text.append(progress.after);
  return progress.text;
}

// Whether the running batch or undo is to stop before its next file.
bool Stopping(RequestWindow& window) {
  return window.StopRequested() || window.CancelRequested();
}

// Renames the listed files of `folder` one after the other and records in `record` which it
// renamed and which it could not. A rename that cannot or may not be made leaves the file
// as it is. Returns how many files of the plan it went through: fewer than all when it was
// stopped.
std::size_t RenameAll(const TBatchPlan& plan, Folder& folder, RequestWindow& window,
                      const TTexts& texts, TBatchRecord& record) {
  TProgress progress = ProgressOf(plan.size(), texts);
  record.Reserve(plan.size());
  window.SetRunning(true);
  std::size_t i = 0;
  for (; i < plan.size() && !Stopping(window); ++i) {
    const TPlannedFile planned = plan.At(i);
    // A name that already holds the suffix is passed over without a word.
    if (planned.reason == srHasSuffix) continue;
    if (planned.reason == srNone) {
      const TRenameOutcome outcome =
          folder.RenameFile(std::string(plan.name(i)), planned.new_name, kAnyFile);
      if (outcome.result == rrRenamed) {
        record.AddRenamed(i, planned.new_name, outcome.stamp);
      } else {
        record.AddFailure(i, outcome);
      }
    }
    window.SetStatusText(Progress(i + 1, progress));
    window.ProcessMessages();
  }
  window.SetRunning(false);
  // Renames that only a reading of the folder can confirm are confirmed together.
  record.Unconfirm(folder.UnconfirmedRenames());
  return i;
}

// Gives the files that the batch renamed their old names back, the last renamed first,
// never replacing a file, and only while each is still the file that the batch renamed;
// then says how many got them back and why the others did not.
void UndoAll(const TFileNameList& list, const TBatchRecord& record, Folder& folder,
             RequestWindow& window, const TTexts& texts) {
  const std::size_t renamed = record.renamed();
  TProgress progress = ProgressOf(renamed, texts);
  // What the undo could not do: each failure's index is the rename's place in the record.
  TBatchRecord undo;
  std::size_t restored = 0;
  std::size_t done = 0;
  window.SetRunning(true);
  for (; done < renamed && !Stopping(window); ++done) {
    const std::size_t i = renamed - 1 - done;
    const TRenameOutcome outcome = folder.RenameFile(
        std::string(record.new_name(i)), std::string(list[record.index(i)]), record.stamp(i));
    if (outcome.result == rrRenamed) {
      ++restored;
    } else {
      undo.AddFailure(i, outcome);
    }
    window.SetStatusText(Progress(done + 1, progress));
    window.ProcessMessages();
  }
  window.SetRunning(false);
  const std::vector<std::string> unconfirmed = folder.UnconfirmedRenames();
  if (!unconfirmed.empty()) {
    const std::unordered_set<std::string> missing(unconfirmed.begin(), unconfirmed.end());
    for (std::size_t i = renamed - done; i < renamed; ++i) {
      if (missing.count(std::string(list[record.index(i)])) != 0)
        undo.AddFailure(i, {rrNameRefused, 0, {}});
    }
    restored -= unconfirmed.size();
  }
  // Each file that kept its new name is named by it.
  TFailureRows failures(
      undo, [&](std::size_t i) { return std::string(record.new_name(i)); }, texts);
  TDetailRows* details = undo.failures().empty() ? nullptr : &failures;
  const std::string restored_text = std::to_string(restored);
  const std::string missed_text = std::to_string(renamed - restored);
  if (done < renamed) {
    // Stopped by the user or by a request to end the program: the rest keep their new names.
    window.ShowReport(Fill<TTextId::kUndoStopped>(texts, restored_text, missed_text), details);
  } else if (restored == renamed) {
    window.ShowReport(Fill<TTextId::kUndone>(texts, restored_text), details);
  } else {
    window.ShowReport(Fill<TTextId::kUndonePartly>(texts, restored_text, missed_text), details);
  }
}

void ListAskAndRename(TRenameMode mode, const TRenameInputs& inputs, RequestWindow& window,
                      FileSystem& file_system, const TTexts& texts, TCodePage cp) {
  TFileNameList list;
  window.SetStatusVisible(true);
  window.SetStatusText(texts[TTextId::kSearching]);
  const std::unique_ptr<Folder> folder =
      ListFilesByExt(inputs.folder, inputs.extension, list, file_system, window, cp);
  if (window.StopRequested()) return;
  // A folder that could not be read, or not to its end, is said to be so: a question about
  // the files found would count too few, and number them wrongly.
  if (!folder || folder->ReadFailed()) {
    window.ShowMessage(Fill<TTextId::kFolderUnreadable>(texts, inputs.folder));
    return;
  }
  window.SetStatusText(texts[TTextId::kCountBefore] + std::to_string(list.size()) +
                       texts[TTextId::kCountAfter]);
  // The question's details and the run read one plan, by the rules of the folder's file system.
  const TBatchPlan plan(mode, inputs, list, file_system.NameRules(), cp);
  TRenamePreview preview(plan, *folder, texts);
  if (!window.AskYesNo(Question(mode, inputs, list.size(), texts), texts[TTextId::kQuestionCaption],
                       list.empty() ? nullptr : &preview)) {
    return;
  }
  TBatchRecord record;
  const std::size_t done = RenameAll(plan, *folder, window, texts, record);
  std::string summary = texts[TTextId::kSummaryBefore] + std::to_string(record.renamed()) +
                        texts[TTextId::kSummaryAfter];
  if (done < plan.size()) {
    summary += kLineBreak;
    summary += Fill<TTextId::kBatchStopped>(texts, std::to_string(plan.size() - done));
  }
  TFailureRows failures(
      record, [&](std::size_t index) { return std::string(list[index]); }, texts);
  TDetailRows* details = record.failures().empty() ? nullptr : &failures;
  // Undo is offered only when the record holds a renamed file.
  if (record.renamed() == 0) {
    window.ShowReport(summary, details);
  } else if (window.OfferUndo(summary, texts[TTextId::kUndoButton], details)) {
    UndoAll(list, record, *folder, window, texts);
  }
}

}  // namespace

bool AcceptSample(const std::string& path, RequestWindow& window, FileSystem& file_system,
                  const TTexts& texts) {
  if (!file_system.IsHidden(path)) return true;
  window.ShowMessage(texts[TTextId::kHiddenSample]);
  return false;
}

void RunRenameRequest(RequestWindow& window, FileSystem& file_system, const TTexts& texts,
                      TCodePage cp) {
  std::vector<TRequestInput> unheld;
  TRenameInputs inputs = ReadInputs(window, cp, unheld);
  const std::optional<TRenameMode> mode = window.ChosenMode();
  if (!mode) {
    window.ShowMessage(texts[TTextId::kChooseMode]);
    return;
  }
  // A typed character that the code page cannot hold would reach the file names as '?'.
  if (std::any_of(unheld.begin(), unheld.end(),
                  [&](TRequestInput input) { return ModeReads(*mode, input); })) {
    window.ShowMessage(texts[TTextId::kTextNotHeld]);
    return;
  }
  if (const std::string* message = FailedCheck(*mode, inputs, file_system, texts)) {
    window.ShowMessage(*message);
    return;
  }
  // The question shows the folder as the listing opens it, ending in a separator of its file
  // system.
  inputs.folder = WithFolderSeparator(std::move(inputs.folder), file_system.NameRules(), cp);
  // The status label is hidden again on every path, an exception included.
  try {
    ListAskAndRename(*mode, inputs, window, file_system, texts, cp);
  } catch (...) {
    window.SetStatusVisible(false);
    throw;
  }
  window.SetStatusVisible(false);
}

}  // namespace tovrel
