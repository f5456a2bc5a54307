#include "rename/Texts.h"

namespace tovrel {
namespace {

bool IsPlace(std::string_view pattern, std::size_t i) {
  return pattern[i] == '%' && i + 1 < pattern.size() &&
         (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
}

// In the order of TTextId.
constexpr std::array<std::string_view, kTextCount> kUtf8Texts = {
    "请选择改名类型",
    "目录不存在",
    "扩展名不存在",
    "必须设置后缀",
    "必须设置要查找的内容",
    "搜索...",
    "共",
    "个",
    "目录 %s 共有 *%s 文件 %d 个",
    "都改名为 %s****%s 吗?",
    "都添加后缀 %s 吗?",
    "把这些文件名中的 %s 都替换为 %s 吗?",
    "确认吗？",
    "%d/%d",
    "已经完成，共 ",
    " 个文件被改名!",
};

}  // namespace

TTexts::TTexts() : TTexts([](std::string_view utf8) { return std::string(utf8); }) {}

TTexts::TTexts(const Converter& convert) {
  for (std::size_t i = 0; i < kTextCount; ++i) texts_[i] = convert(kUtf8Texts[i]);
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
