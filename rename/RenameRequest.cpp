#include "rename/RenameRequest.h"

#include <optional>
#include <string>
#include <string_view>

#include "rename/ListFilesByExt.h"
#include "rename/RenamePlan.h"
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

// Renames the listed files of `folder` one after the other and returns how many now have
// their new name. A rename that cannot or may not be made leaves the file as it is.
int RenameAll(TRenameMode mode, const TRenameInputs& inputs, const TFileNameList& list,
              Folder& folder, RequestWindow& window, const TTexts& texts, TCodePage cp) {
  const std::string count = std::to_string(list.size());
  const int width = SerialWidth(list.size());
  int renamed = 0;
  for (std::size_t i = 0; i < list.size() && !window.StopRequested(); ++i) {
    const int serial = static_cast<int>(i + 1);
    const std::optional<std::string> new_name =
        PlanNewName(mode, inputs, list[i], serial, width, cp);
    // A name that already holds the suffix is passed over without a word.
    if (!new_name && mode == rmAddSuffix) continue;
    // Typed texts can put '/' or ".." into a name; such a name never reaches the folder.
    if (new_name && IsPlainFileName(*new_name, cp) && folder.RenameNoReplace(list[i], *new_name)) {
      ++renamed;
    }
    window.SetStatusText(FormatText(texts[TTextId::kProgress], {std::to_string(serial), count}));
    window.ProcessMessages();
  }
  // Renames that only a reading of the folder can confirm are confirmed together.
  return renamed - folder.FinishRenames();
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
  if (!window.AskYesNo(Question(mode, inputs, list.size(), texts),
                       texts[TTextId::kQuestionCaption])) {
    return;
  }
  // A folder that could not be opened listed nothing, and nothing is renamed in it.
  const int renamed = folder ? RenameAll(mode, inputs, list, *folder, window, texts, cp) : 0;
  window.ShowMessage(texts[TTextId::kSummaryBefore] + std::to_string(renamed) +
                     texts[TTextId::kSummaryAfter]);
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
  if (inputs.folder.back() != '/') inputs.folder += '/';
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
