#include <gtest/gtest.h>
#include <windows.h>

#include "util/TextCase.h"

namespace tovrel {
namespace {

// The rule, computed with the system alone: decode the byte by Windows-1251, upper-case the
// character, encode it back; a byte that does not survive stays as it is.
unsigned char SystemFolding(unsigned char byte) {
  const char text = static_cast<char>(byte);
  wchar_t wide = 0;
  if (MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &text, 1, &wide, 1) != 1) return byte;
  CharUpperBuffW(&wide, 1);
  char upper = 0;
  BOOL used_default = FALSE;
  if (WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, &wide, 1, &upper, 1, nullptr,
                          &used_default) != 1 ||
      used_default) {
    return byte;
  }
  return static_cast<unsigned char>(upper);
}

TEST(CaseFoldingTest, IsTheUpperCaseMappingOfWindows1251) {
  int changed = 0;
  for (int i = 0; i < 256; ++i) {
    const auto byte = static_cast<unsigned char>(i);
    EXPECT_EQ(FoldByte(byte), SystemFolding(byte)) << "byte 0x" << std::hex << i;
    if (FoldByte(byte) != byte) ++changed;
  }
  EXPECT_EQ(changed, 73);
}

}  // namespace
}  // namespace tovrel
