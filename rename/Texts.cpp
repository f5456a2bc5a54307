#include "rename/Texts.h"

namespace tovrel {
namespace {

bool IsPlace(std::string_view pattern, std::size_t i) {
  return pattern[i] == '%' && i + 1 < pattern.size() &&
         (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
}

struct TTextEntry {
  TTextId id;
  std::string_view utf8;
};

constexpr TTextEntry kUtf8Texts[] = {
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
    {TTextId::kPreviewMore, "… 另有 %d 个"},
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
    {TTextId::kReportLine, "%s（%s）"},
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
    {TTextId::kLeftoverLine, "%s → %s"},
    {TTextId::kLeftoversRestored, "已经恢复，共 %d 个文件改回了原名!"},
    {TTextId::kLeftoversPartly, "%d 个文件改回了原名，%d 个文件没能改回。"},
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

}  // namespace

TTexts::TTexts() : TTexts([](std::string_view utf8) { return std::string(utf8); }) {}

TTexts::TTexts(const Converter& convert) {
  for (const TTextEntry& entry : kUtf8Texts) {
    texts_[static_cast<std::size_t>(entry.id)] = convert(entry.utf8);
  }
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string result;
  auto arg = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (IsPlace(pattern, i) && arg != args.end()) {
      result.append(*arg++);
      ++i;
    } else {
      result += pattern[i];
    }
  }
  return result;
}

}  // namespace tovrel
