#include <gtest/gtest.h>

#include <array>

#include "fuzz/ReferenceText.h"
#include "util/TextCase.h"

namespace tovrel {
namespace {

TEST(CaseFoldingTest, IsTheUpperCaseMappingOfWindows1251) {
  // The rule, computed with glibc alone: decode the byte by Windows-1251, take the
  // upper-case character, encode it back; a byte that does not survive stays as it is.
  const std::array<unsigned char, 256> rule = reference::MakeFolding();
  int changed = 0;
  for (int i = 0; i < 256; ++i) {
    const auto byte = static_cast<unsigned char>(i);
    EXPECT_EQ(FoldByte(byte), rule[byte]) << "byte 0x" << std::hex << i;
    if (FoldByte(byte) != byte) ++changed;
  }
  EXPECT_EQ(changed, 73);
}

TEST(CaseFoldingTest, ABytePassesAsAloneOnlyWhenNoOtherByteFoldsOntoItsFold) {
  const std::array<unsigned char, 256> rule = reference::MakeFolding();
  for (int i = 0; i < 256; ++i) {
    int sharing = 0;
    for (int j = 0; j < 256; ++j) sharing += rule[static_cast<std::size_t>(j)] == rule[i];
    EXPECT_EQ(FoldsAlone(static_cast<unsigned char>(i)), sharing == 1)
        << "byte 0x" << std::hex << i;
  }
  // Letters with two cases, an ASCII sign, a digit, the micro sign (no capital in 1251).
  EXPECT_FALSE(FoldsAlone('a'));
  EXPECT_FALSE(FoldsAlone('Z'));
  EXPECT_FALSE(FoldsAlone(0xE0));
  EXPECT_TRUE(FoldsAlone('_'));
  EXPECT_TRUE(FoldsAlone('7'));
  EXPECT_TRUE(FoldsAlone(0xB5));
}

}  // namespace
}  // namespace tovrel
