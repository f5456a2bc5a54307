#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>

#include "platform/Locale.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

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
  // The plain spelling is for the eye alone and leaves a backslash as it is.
  EXPECT_EQ(ToUtf8("a\\xC4", TCodePage::cpUtf8), "a\\xC4");
}

// A typed character that GBK lacks never becomes a '?' of each of its bytes in a name: the
// typed text is refused whole, and the lossy conversion gives one '?' for the character.
TEST(LocaleTest, TypedTextThatTheCodePageCannotHoldIsRefused) {
  const std::string camera = "\xF0\x9F\x93\xB7";  // U+1F4F7, an emoji of four UTF-8 bytes
  EXPECT_EQ(FromUtf8Exactly("img_" + camera, TCodePage::cpGbk), std::nullopt);
  EXPECT_EQ(FromUtf8Exactly("照片ñ", TCodePage::cpGbk), std::nullopt);
  EXPECT_EQ(FromUtf8("a" + camera + "b", TCodePage::cpGbk), "a?b");
  EXPECT_EQ(FromUtf8Exactly("照片_", TCodePage::cpGbk), "\xD5\xD5\xC6\xAC_");
  EXPECT_EQ(FromUtf8Exactly(camera, TCodePage::cpUtf8), camera);
}

// A locale is converted with its own code set: under zh_CN.GB18030 a name of four-byte
// characters shows as its characters and an emoji can be typed; under zh_CN.GBK neither.
// The locales are compiled for the test into a folder of its own.
TEST(LocaleTest, AChineseLocaleIsConvertedWithItsOwnCodeSet) {
  if (std::system("command -v localedef >/dev/null 2>&1") != 0 ||
      !std::filesystem::exists("/usr/share/i18n/locales/zh_CN")) {
    GTEST_SKIP() << "localedef or the zh_CN locale sources (package locales) are missing";
  }
  const testing::TempFolder folder;
  for (const char* code_set : {"GBK", "GB18030"}) {
    const std::string command = "localedef -i zh_CN -f " + std::string(code_set) + " " +
                                folder.path() + "zh_CN." + code_set + " >/dev/null 2>&1";
    // localedef exits with 1 when it only warns; the compiled files tell whether it worked.
    (void)std::system(command.c_str());
  }
  setenv("LOCPATH", folder.path().c_str(), 1);
  const std::string four = "\x81\x30\x81\x30";  // U+0080 in GB18030
  const std::string camera = "\xF0\x9F\x93\xB7";
  struct Row {
    const char* locale;
    std::string shown;
    std::optional<std::string> typed;
  };
  const Row rows[] = {
      {"zh_CN.GB18030", "\u0080.jpg", "\x94\x39\xE2\x31"},
      {"zh_CN.GBK",
       "\\x81"
       "0\\x81"
       "0.jpg",
       std::nullopt},
  };
  for (const Row& row : rows) {
    ASSERT_NE(setlocale(LC_CTYPE, row.locale), nullptr) << row.locale << " was not compiled";
    EXPECT_EQ(ActiveCodePage(), TCodePage::cpGbk) << row.locale;
    EXPECT_EQ(ToUtf8(four + ".jpg", TCodePage::cpGbk), row.shown) << row.locale;
    EXPECT_EQ(FromUtf8Exactly(camera, TCodePage::cpGbk), row.typed) << row.locale;
  }
  setlocale(LC_CTYPE, "C");
  unsetenv("LOCPATH");
}

struct EscapedRow {
  const char* what;
  TCodePage cp;
  std::string bytes;
  std::string escaped;  // UTF-8
};

// A failing row is named by what it shows, not by its bytes in memory.
void PrintTo(const EscapedRow& row, std::ostream* out) {
  *out << row.what;
}

class EscapedSpellingTest : public ::testing::TestWithParam<EscapedRow> {};

TEST_P(EscapedSpellingTest, SpellsTheBytesAndReadsThemBack) {
  const EscapedRow& row = GetParam();
  EXPECT_EQ(ToUtf8Escaped(row.bytes, row.cp), row.escaped);
  EXPECT_EQ(FromUtf8Escaped(row.escaped, row.cp), row.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EscapedSpellingTest,
    ::testing::Values(
        EscapedRow{"a name that holds the text backslash x C 4", TCodePage::cpUtf8, "\\xC4.txt",
                   "\\\\xC4.txt"},
        EscapedRow{"the byte 0xC4, which that text would look like unescaped", TCodePage::cpUtf8,
                   "\xC4.txt", "\\xC4.txt"},
        EscapedRow{"a backslash after a byte that does not decode", TCodePage::cpUtf8, "\xFF\\",
                   "\\xFF\\\\"},
        EscapedRow{"two backslashes", TCodePage::cpUtf8, "a\\\\b", "a\\\\\\\\b"},
        EscapedRow{"UTF-8 characters", TCodePage::cpUtf8, "中文", "中文"},
        EscapedRow{"GBK: a 0x5C that is the second byte of a character is no backslash",
                   TCodePage::cpGbk, "\x81\x5C.txt", "乗.txt"},
        EscapedRow{"GBK: a backslash beside a character", TCodePage::cpGbk, "\\\xC4\xE3", "\\\\你"},
        EscapedRow{"UTF-8: the same GBK bytes", TCodePage::cpUtf8, "\x81\x5C.txt",
                   "\\x81\\\\.txt"}),
    testing::CaseName());

TEST(LocaleTest, EveryByteStringHasASpellingOfItsOwn) {
  // Reading a spelling back gives the very bytes, so no two byte strings share one. The
  // bytes are drawn from those that make look-alikes: a backslash, x, hex digits, bytes
  // that do not decode and parts of a UTF-8 character.
  const std::string alphabet = "\\xC4aF\xC4\xE4\xB8\xAD\xFF";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> length(0, 8);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int i = 0; i < 5000; ++i) {
    std::string bytes(length(random), '\0');
    for (char& c : bytes) c = alphabet[pick(random)];
    for (const TCodePage cp : {TCodePage::cpUtf8, TCodePage::cpGbk}) {
      const std::string escaped = ToUtf8Escaped(bytes, cp);
      ASSERT_EQ(FromUtf8Escaped(escaped, cp), bytes) << escaped;
    }
  }
}

TEST(LocaleTest, ASpellingIsReadWithHexDigitsOfEitherCaseAndOnlyWithWholeEscapes) {
  EXPECT_EQ(FromUtf8Escaped("\\xc4\\xE3", TCodePage::cpUtf8), "\xC4\xE3");
  EXPECT_EQ(FromUtf8Escaped("你\\x41", TCodePage::cpGbk),
            "\xC4\xE3"
            "A");
  for (const char* broken : {"a\\b", "\\x4", "\\xG1", "end\\", "\\X41"}) {
    EXPECT_EQ(FromUtf8Escaped(broken, TCodePage::cpUtf8), std::nullopt) << broken;
  }
}

}  // namespace
}  // namespace tovrel
