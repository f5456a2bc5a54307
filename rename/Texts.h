#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tovrel {

// The program's own texts: the batch's messages, status texts and question with its
// details, the summary's and the undo's details, the undo, the files that an interrupted
// run left under temporary names, and the warning of the start-up check.
enum class TTextId {
  kChooseMode,
  kNoFolder,
  kNoExtension,
  kNoSuffix,
  kNoFindText,
  kSearching,
  kCountBefore,
  kCountAfter,
  kQuestionBatch,
  kQuestionSerial,
  kQuestionSuffix,
  kQuestionReplace,
  kQuestionCaption,
  kProgress,
  kSummaryBefore,
  kSummaryAfter,
  kModuleFolderWarning,
  kModuleFolderCaption,
  kPreviewRename,
  kPreviewKept,
  kPreviewMore,
  kKeptHasPrefix,
  kKeptHasSuffix,
  kKeptUnchanged,
  kKeptNameTaken,
  kKeptNotAllowed,
  kUndoButton,
  kUndone,
  kUndonePartly,
  kUndoStopped,
  kFolderUnreadable,
  kReportLine,
  kFailedNameTaken,
  kFailedPermission,
  kFailedReadOnly,
  kFailedNoSpace,
  kFailedNameRefused,
  kFailedGone,
  kFailedNotSameFile,
  kFailedRecoveryName,
  kLeftoversQuestion,
  kLeftoverLine,
  kLeftoversRestored,
  kLeftoversPartly,
  kCount  // not a text: the number of texts
};
inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TTextId::kCount);

// The line break inside the question.
inline constexpr std::string_view kLineBreak = "\r\n";

// The texts in one code page. They are written once, in UTF-8, and converted when the
// program starts.
class TTexts {
 public:
  using Converter = std::function<std::string(std::string_view utf8)>;

  TTexts();  // as written, in UTF-8
  explicit TTexts(const Converter& convert);

  const std::string& operator[](TTextId id) const { return texts_[static_cast<std::size_t>(id)]; }

 private:
  std::array<std::string, kTextCount> texts_;
};

// Fills the "%s" and "%d" places of `pattern`, left to right, with `args`, which go in
// unchanged: a '%' inside an argument is not interpreted.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace tovrel
