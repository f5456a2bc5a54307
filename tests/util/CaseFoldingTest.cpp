#include <gtest/gtest.h>

#include <array>
#include <string>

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

// Names that differ only in the letter case of ASCII letters hash alike; a byte of a
// double-byte character is no letter, whatever its value.
TEST(LowerCaseHashTest, NamesAlikeButForAsciiLetterCaseHashAlike) {
  struct Row {
    const char* what;
    std::string a;
    std::string b;
    TCodePage cp;
    bool alike;
  };
  const Row rows[] = {
      {"capitals and small letters", "P1.JPG", "p1.jpg", TCodePage::cpUtf8, true},
      {"a and z at both ends", "AZ.txt", "az.TXT", TCodePage::cpUtf8, true},
      {"another name", "p1.jpg", "p2.jpg", TCodePage::cpUtf8, false},
      {"UTF-8 letters are kept", "\xC3\x89.jpg", "\xC3\xA9.jpg", TCodePage::cpUtf8, false},
      {"GBK: a second byte that is a capital's stays", "\x81\x41", "\x81\x61", TCodePage::cpGbk,
       false},
      {"GBK: ASCII beside a character folds",
       "\xC4\xE3"
       "A",
       "\xC4\xE3"
       "a",
       TCodePage::cpGbk, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LowerCaseHash(row.a, row.cp) == LowerCaseHash(row.b, row.cp), row.alike) << row.what;
  }
}

// Names are hashed a word of eight bytes at a time, and a shorter last part by pieces: at
// every length and every place, another letter case hashes alike and another letter, or a
// byte beside a capital ('@', '[', '`', '{'), does not.
TEST(LowerCaseHashTest, EveryByteOfEveryLengthCounts) {
  for (std::size_t length = 1; length <= 20; ++length) {
    const std::string name(length, 'k');
    for (std::size_t at = 0; at < length; ++at) {
      std::string capital = name;
      capital[at] = 'K';
      EXPECT_EQ(LowerCaseHash(capital, TCodePage::cpUtf8), LowerCaseHash(name, TCodePage::cpUtf8))
          << length << " bytes, capital at " << at;
      for (const char other : {'j', '@', '[', '`', '{'}) {
        std::string changed = name;
        changed[at] = other;
        EXPECT_NE(LowerCaseHash(changed, TCodePage::cpUtf8), LowerCaseHash(name, TCodePage::cpUtf8))
            << length << " bytes, '" << other << "' at " << at;
      }
    }
    // A name and the same name with a NUL byte after it are two names.
    EXPECT_NE(LowerCaseHash(name, TCodePage::cpUtf8),
              LowerCaseHash(name + std::string(1, '\0'), TCodePage::cpUtf8))
        << length;
  }
}

}  // namespace
}  // namespace tovrel
