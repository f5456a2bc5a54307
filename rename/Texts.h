#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tovrel {

// The program's own texts: the batch's messages, status texts and question with its
// details, the summary's and the undo's details, the undo, the files that an interrupted
// run left under temporary names, the warning of the start-up check, and the refusal of a
// file handed over from outside whose path the code page cannot hold.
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
  kFailedNameTaken,
  kFailedPermission,
  kFailedReadOnly,
  kFailedNoSpace,
  kFailedNameRefused,
  kFailedGone,
  kFailedNotSameFile,
  kFailedRecoveryName,
  kLeftoversQuestion,
  kLeftoversRestored,
  kLeftoversPartly,
  kTextNotHeld,
  kBatchStopped,
  kKeptCaseTwin,
  kFailedCaseTwin,
  kHiddenSample,
  kDetailsName,
  kDetailsNewName,
  kDetailsReason,
  kDetailsKeptOnly,
  kDetailsOfPlan,
  kDetailsOfFailures,
  kDetailsButton,
  kPathNotHeld,
  kCount  // not a text: the number of texts
};
inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TTextId::kCount);

// The line break inside the question.
inline constexpr std::string_view kLineBreak = "\r\n";

namespace text_table {

// Whether a place to fill ("%s" or "%d") begins at `i` of `pattern`.
constexpr bool IsPlace(std::string_view pattern, std::size_t i) {
  return pattern[i] == '%' && i + 1 < pattern.size() &&
         (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
}

struct TTextEntry {
  TTextId id;
  std::string_view utf8;
};

inline constexpr TTextEntry kUtf8Texts[] = {
    {TTextId::kChooseMode, "请选择改名类型"},
    {TTextId::kNoFolder, "目录不存在"},
    {TTextId::kNoExtension, "扩展名不存在"},
    {TTextId::kNoSuffix, "必须设置后缀"},
    {TTextId::kNoFindText, "必须设置要查找的内容"},
    {TTextId::kSearching, "搜索..."},
    {TTextId::kCountBefore, "共"},
    {TTextId::kCountAfter, "个"},
    {TTextId::kQuestionBatch, "目录 %s 共有 *%s 文件 %d 个"},
    {TTextId::kQuestionSerial, "都改名为 %s****%s 吗?"},
    {TTextId::kQuestionSuffix, "都添加后缀 %s 吗?"},
    {TTextId::kQuestionReplace, "把这些文件名中的 %s 都替换为 %s 吗?"},
    {TTextId::kQuestionCaption, "确认吗？"},
    {TTextId::kProgress, "%d/%d"},
    {TTextId::kSummaryBefore, "已经完成，共 "},
    {TTextId::kSummaryAfter, " 个文件被改名!"},
    {TTextId::kModuleFolderWarning, "GetModuleName failed. Will use folder of exe file."},
    {TTextId::kModuleFolderCaption, "Error"},
    {TTextId::kPreviewRename, "%s → %s"},
    {TTextId::kPreviewKept, "%s（%s）"},
    {TTextId::kKeptHasPrefix, "已经以前缀开头，不改名"},
    {TTextId::kKeptHasSuffix, "已经含有后缀，不改名"},
    {TTextId::kKeptUnchanged, "文件名不变"},
    {TTextId::kKeptNameTaken, "新文件名已被占用，不改名"},
    {TTextId::kKeptNotAllowed, "新文件名不允许，不改名"},
    {TTextId::kUndoButton, "撤销"},
    {TTextId::kUndone, "已经撤销，共 %d 个文件恢复了原名!"},
    {TTextId::kUndonePartly,
     "已经撤销，%d 个文件恢复了原名，%d 个文件没能恢复（已被移动、删除，或原名已被占用）!"},
    {TTextId::kUndoStopped, "撤销已停止：%d 个文件恢复了原名，%d 个文件仍是新名。"},
    {TTextId::kFolderUnreadable, "无法读取目录 %s"},
    {TTextId::kFailedNameTaken, "新文件名已被占用，未改名"},
    {TTextId::kFailedPermission, "没有权限，未改名"},
    {TTextId::kFailedReadOnly, "文件系统只读，未改名"},
    {TTextId::kFailedNoSpace, "磁盘已满，未改名"},
    {TTextId::kFailedNameRefused, "文件系统不接受新文件名，未改名"},
    {TTextId::kFailedGone, "文件已不在原处，未改名"},
    {TTextId::kFailedNotSameFile, "已不是本次改名的文件，未改名"},
    {TTextId::kFailedRecoveryName, "未能改名，也未能改回原名，文件现名为 %s"},
    {TTextId::kLeftoversQuestion,
     "目录 %s 中有 %d 个文件还在改名时的临时名下（上次改名被中断）。要把它们改回原名吗?"},
    {TTextId::kLeftoversRestored, "已经恢复，共 %d 个文件改回了原名!"},
    {TTextId::kLeftoversPartly, "%d 个文件改回了原名，%d 个文件没能改回。"},
    {TTextId::kTextNotHeld, "输入的文字中有当前字符集无法表示的字符，文件名里不能使用"},
    {TTextId::kBatchStopped, "改名已停止，其余 %d 个文件未改名。"},
    {TTextId::kKeptCaseTwin, "已有只差大小写的同名文件，不改名"},
    {TTextId::kFailedCaseTwin, "已有只差大小写的同名文件，未改名"},
    {TTextId::kHiddenSample, "隐藏文件不会被改名，请选择一个不隐藏的文件"},
    {TTextId::kDetailsName, "文件名"},
    {TTextId::kDetailsNewName, "新文件名"},
    {TTextId::kDetailsReason, "原因"},
    {TTextId::kDetailsKeptOnly, "只显示不改名的文件"},
    {TTextId::kDetailsOfPlan, "各文件的新文件名"},
    {TTextId::kDetailsOfFailures, "未改名的文件及原因"},
    {TTextId::kDetailsButton, "详细信息"},
    {TTextId::kPathNotHeld, "文件的路径中有当前字符集无法表示的字符，无法选择这个文件"},
};

// Every text is in the table, once, at the place of its id, so that an id can neither lack
// its text nor get another's.
constexpr bool EveryIdInItsPlace() {
  std::size_t place = 0;
  for (const TTextEntry& entry : kUtf8Texts) {
    if (static_cast<std::size_t>(entry.id) != place++) return false;
  }
  return place == kTextCount;
}
static_assert(EveryIdInItsPlace(), "kUtf8Texts must hold every TTextId, in the order of the ids");

// The number of places to fill in `pattern`, as FormatText fills them.
constexpr std::size_t PlacesIn(std::string_view pattern) {
  std::size_t places = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (IsPlace(pattern, i)) {
      ++places;
      ++i;
    }
  }
  return places;
}

}  // namespace text_table

// The number of places of the program's text `id`.
constexpr std::size_t PlacesOf(TTextId id) {
  return text_table::PlacesIn(text_table::kUtf8Texts[static_cast<std::size_t>(id)].utf8);
}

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

// The program's text `id` from `texts`, its places filled with `args`: as many as the text
// has places, which the compiler checks.
template <TTextId id, typename... Args>
std::string Fill(const TTexts& texts, const Args&... args) {
  static_assert(sizeof...(Args) == PlacesOf(id), "the text has another number of places");
  return FormatText(texts[id], {std::string_view(args)...});
}

}  // namespace tovrel
