#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cwctype>

#include "util/TextCase.h"

namespace tovrel {
namespace {

// The rule the table stands for, computed with glibc alone: decode the byte by
// Windows-1251, take the upper-case character, encode it back; a byte that does not
// decode or whose capital does not encode stays as it is.
unsigned char UpperCaseByWindows1251(unsigned char byte) {
  iconv_t decode = iconv_open("WCHAR_T", "CP1251");
  iconv_t encode = iconv_open("CP1251", "WCHAR_T");
  EXPECT_NE(decode, reinterpret_cast<iconv_t>(-1));
  EXPECT_NE(encode, reinterpret_cast<iconv_t>(-1));
  unsigned char result = byte;
  char in_byte = static_cast<char>(byte);
  wchar_t wide = 0;
  char* in = &in_byte;
  std::size_t in_left = 1;
  char* out = reinterpret_cast<char*>(&wide);
  std::size_t out_left = sizeof wide;
  if (iconv(decode, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1)) {
    wchar_t upper = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(wide)));
    char encoded = 0;
    char* in_wide = reinterpret_cast<char*>(&upper);
    std::size_t wide_left = sizeof upper;
    char* out_byte = &encoded;
    std::size_t byte_left = 1;
    if (iconv(encode, &in_wide, &wide_left, &out_byte, &byte_left) !=
        static_cast<std::size_t>(-1)) {
      result = static_cast<unsigned char>(encoded);
    }
  }
  iconv_close(decode);
  iconv_close(encode);
  return result;
}

TEST(CaseFoldingTest, IsTheUpperCaseMappingOfWindows1251) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  int changed = 0;
  for (int i = 0; i < 256; ++i) {
    const auto byte = static_cast<unsigned char>(i);
    EXPECT_EQ(FoldByte(byte), UpperCaseByWindows1251(byte)) << "byte 0x" << std::hex << i;
    if (FoldByte(byte) != byte) ++changed;
  }
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(changed, 73);
}

}  // namespace
}  // namespace tovrel
