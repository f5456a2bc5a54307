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

}  // namespace
}  // namespace tovrel
