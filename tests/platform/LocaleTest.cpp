#include <gtest/gtest.h>

#include "platform/Locale.h"

namespace tovrel {
namespace {

TEST(LocaleTest, ConvertsTheProgramsTextsToGbkAndBack) {
  const std::string gbk = FromUtf8("确认吗？", TCodePage::cpGbk);
  EXPECT_EQ(gbk, "\xC8\xB7\xC8\xCF\xC2\xF0\xA3\xBF");
  EXPECT_EQ(ToUtf8(gbk, TCodePage::cpGbk), "确认吗？");
  EXPECT_EQ(FromUtf8("确认吗？", TCodePage::cpUtf8), "确认吗？");
}

TEST(LocaleTest, BytesThatDoNotDecodeAreShownAsHexEscapes) {
  EXPECT_EQ(ToUtf8("a\xC4\xE3"
                   "b",
                   TCodePage::cpUtf8),
            "a\\xC4\\xE3b");
  EXPECT_EQ(ToUtf8("\xC4\xE3"
                   "\xFF",
                   TCodePage::cpGbk),
            "你\\xFF");
  EXPECT_EQ(ToUtf8("\x0a", TCodePage::cpUtf8), "\x0a");
}

}  // namespace
}  // namespace tovrel
