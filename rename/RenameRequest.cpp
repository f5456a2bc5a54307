#include "rename/RenameRequest.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rename/ListFilesByExt.h"
#include "rename/RenamePlan.h"
#include "rename/RenamePreview.h"
#include "util/PathSplit.h"
#include "util/TextCase.h"

namespace tovrel {
namespace {

TRenameInputs ReadInputs(RequestWindow& window, TCodePage cp) {
  const auto read = [&](TInputField field) { return Trim(LowerCase(window.FieldText(field), cp)); };
  TRenameInputs inputs;
  // Linux file names are case-sensitive: a lower-cased folder would name another folder.
  inputs.folder = Trim(window.FieldText(ifFolder));
  inputs.extension = read(ifExtension);
  inputs.prefix = read(ifPrefix);
  inputs.suffix = read(ifSuffix);
  inputs.find_text = read(ifFindText);
  inputs.replace_text = read(ifReplaceText);
  return inputs;
}

std::optional<TRenameMode> ReadMode(RequestWindow& window) {
  for (const TRenameMode mode : {rmSerialNumber, rmAddSuffix, rmReplaceText}) {
    if (window.RadioButtonChecked(mode)) return mode;
  }
  return std::nullopt;
}

// The message of the first check that the inputs fail, or null.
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
  std::string text = FormatText(texts[TTextId::kQuestionBatch],
                                {inputs.folder, inputs.extension, std::to_string(count)});
  text += kLineBreak;
  switch (mode) {
    case rmSerialNumber:
      return text + FormatText(texts[TTextId::kQuestionSerial], {inputs.prefix, inputs.extension});
    case rmAddSuffix:
      return text + FormatText(texts[TTextId::kQuestionSuffix], {inputs.suffix});
    case rmReplaceText:
      return text +
             FormatText(texts[TTextId::kQuestionReplace], {inputs.find_text, inputs.replace_text});
  }
  return text;
}

// The progress text of the `done`-th of `count` files.
std::string Progress(std::size_t done, const std::string& count, const TTexts& texts) {
  return FormatText(texts[TTextId::kProgress], {std::to_string(done), count});
}

// Renames the listed files of `folder` one after the other, adds to `renamed` the place in
// the list of each file it renamed, and returns how many now have their new name. A rename
// that cannot or may not be made leaves the file as it is.
int RenameAll(TRenameMode mode, const TRenameInputs& inputs, const TFileNameList& list,
              Folder& folder, RequestWindow& window, const TTexts& texts, TCodePage cp,
              std::vector<std::size_t>& renamed) {
  const std::string count = std::to_string(list.size());
  const int width = SerialWidth(list.size());
  for (std::size_t i = 0; i < list.size() && !window.StopRequested(); ++i) {
    const TPlannedFile planned =
        PlanFile(mode, inputs, list[i], static_cast<int>(i + 1), width, cp);
    // A name that already holds the suffix is passed over without a word.
    if (planned.reason == srHasSuffix) continue;
    if (planned.reason == srNone && folder.RenameNoReplace(list[i], planned.new_name)) {
      renamed.push_back(i);
    }
    window.SetStatusText(Progress(i + 1, count, texts));
    window.ProcessMessages();
  }
  // Renames that only a reading of the folder can confirm are confirmed together.
  return static_cast<int>(renamed.size()) - folder.FinishRenames();
}

// Gives the files that RenameAll renamed their old names back, the last renamed first,
// never replacing a file, and says how many got them back. The undo keeps no record of
// its own: each file's new name is planned again from its old one.
void UndoAll(TRenameMode mode, const TRenameInputs& inputs, const TFileNameList& list,
             const std::vector<std::size_t>& renamed, Folder& folder, RequestWindow& window,
             const TTexts& texts, TCodePage cp) {
  const std::string count = std::to_string(renamed.size());
  const int width = SerialWidth(list.size());
  int restored = 0;
  for (std::size_t done = 0; done < renamed.size() && !window.StopRequested(); ++done) {
    const std::size_t i = renamed[renamed.size() - 1 - done];
    const TPlannedFile planned =
        PlanFile(mode, inputs, list[i], static_cast<int>(i + 1), width, cp);
    if (folder.RenameNoReplace(planned.new_name, list[i])) ++restored;
    window.SetStatusText(Progress(done + 1, count, texts));
    window.ProcessMessages();
  }
  restored -= folder.FinishRenames();
  const int missed = static_cast<int>(renamed.size()) - restored;
  window.ShowMessage(missed == 0 ? FormatText(texts[TTextId::kUndone], {std::to_string(restored)})
                                 : FormatText(texts[TTextId::kUndonePartly],
                                              {std::to_string(restored), std::to_string(missed)}));
}

void ListAskAndRename(TRenameMode mode, const TRenameInputs& inputs, RequestWindow& window,
                      FileSystem& file_system, const TTexts& texts, TCodePage cp) {
  TFileNameList list;
  window.SetStatusVisible(true);
  window.SetStatusText(texts[TTextId::kSearching]);
  const std::unique_ptr<Folder> folder =
      ListFilesByExt(inputs.folder, inputs.extension, list, file_system, window, cp);
  window.SetStatusText(texts[TTextId::kCountBefore] + std::to_string(list.size()) +
                       texts[TTextId::kCountAfter]);
  if (window.StopRequested()) return;
  // A folder that could not be opened listed nothing, and nothing is renamed in it.
  std::function<std::string()> details;
  if (folder && !list.empty()) {
    details = [&] { return PreviewText(mode, inputs, list, *folder, texts, cp); };
  }
  if (!window.AskYesNo(Question(mode, inputs, list.size(), texts), texts[TTextId::kQuestionCaption],
                       details)) {
    return;
  }
  std::vector<std::size_t> renamed;
  const int count = folder ? RenameAll(mode, inputs, list, *folder, window, texts, cp, renamed) : 0;
  const std::string summary =
      texts[TTextId::kSummaryBefore] + std::to_string(count) + texts[TTextId::kSummaryAfter];
  if (count == 0) {
    window.ShowMessage(summary);
  } else if (window.OfferUndo(summary, texts[TTextId::kUndoButton])) {
    UndoAll(mode, inputs, list, renamed, *folder, window, texts, cp);
  }
}

}  // namespace

void RunRenameRequest(RequestWindow& window, FileSystem& file_system, const TTexts& texts,
                      TCodePage cp) {
  TRenameInputs inputs = ReadInputs(window, cp);
  const std::optional<TRenameMode> mode = ReadMode(window);
  if (!mode) {
    window.ShowMessage(texts[TTextId::kChooseMode]);
    return;
  }
  if (const std::string* message = FailedCheck(*mode, inputs, file_system, texts)) {
    window.ShowMessage(*message);
    return;
  }
  // The question shows the folder as the listing opens it, ending in a separator.
  inputs.folder = WithFolderSeparator(std::move(inputs.folder), cp);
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
