// The ANSI code page and the conversions the window needs, in the code pages a Windows
// system may have: the gate answers GetACP with the one a row asks for, and the system
// converts.

#include <gtest/gtest.h>

#include <string>

#include "platform-win/Locale.h"
#include "tests-win/support/FailingWin32Calls.h"

namespace tovrel {
namespace {

using testing::FailingWin32Calls;

TEST(WinLocaleTest, TheCodePageFollowsTheAnsiCodePage) {
  const struct {
    UINT acp;
    TCodePage expected;
  } cases[] = {
      {936, TCodePage::cpGbk},          // Simplified Chinese
      {65001, TCodePage::cpUtf8},       // "Beta: use Unicode UTF-8"
      {1252, TCodePage::cpSingleByte},  // Western European
      {1251, TCodePage::cpSingleByte},  // Cyrillic
      {932, TCodePage::cpSingleByte},   // Japanese: a double-byte page read byte by byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.acp);
    FailingWin32Calls calls;
    calls.acp = c.acp;
    EXPECT_EQ(ActiveCodePage(calls), c.expected);
  }
}

struct ConversionCase {
  const char* what;
  UINT acp;
  std::string ansi;
  std::wstring wide;
};

std::string Utf8(const std::wstring& wide) {
  const int wide_size = static_cast<int>(wide.size());
  std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, utf8.data(),
                      static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}

// The program's own texts and typed texts in the ANSI code page. A typed text that holds a
// character the code page lacks is none at all (`typed` empty), where a text of the program
// shows '?' in its place (`ansi`).
TEST(WinLocaleTest, TheProgramsTextsAndTypedTextsBecomeAnsiBytes) {
  const struct {
    const char* what;
    UINT acp;
    std::string ansi;
    std::wstring wide;
    bool typed;  // whether a typed text is held
  } cases[] = {
      {"Chinese in GBK", 936, "\xC5\xFA\xC1\xBF\xB8\xC4\xC3\xFB", L"\u6279\u91CF\u6539\u540D",
       true},
      {"the euro sign, a byte of its own in GBK", 936, "\x80", L"\u20AC", true},
      {"a full-width backslash, a GBK character of its own", 936, "\xA3\xDC", L"\uFF3C", true},
      {"Thai, which GBK lacks", 936, "a?", L"a\u0E01", false},
      {"an emoji, which GBK lacks", 936, "a??", L"a\U0001F600", false},
      {"Hangul, which GBK lacks", 936, "?", L"\uD55C", false},
      {"n with a tilde, which GBK lacks", 936, "ni?o", L"ni\u00F1o", false},
      {"Chinese in UTF-8", 65001, "\xE4\xBD\xA0", L"\u4F60", true},
      {"an emoji in UTF-8", 65001, "\xF0\x9F\x98\x80", L"\U0001F600", true},
      {"Hangul, sharp s and the katakana middle dot in UTF-8", 65001,
       "\xED\x95\x9C\xC3\x9F\xE3\x83\xBB", L"\uD55C\u00DF\u30FB", true},
      {"half of a surrogate pair, no character at all", 65001, "a\xEF\xBF\xBD", L"a\xD83D", false},
      {"a Latin letter in Windows-1252", 1252, "\xE9", L"\u00E9", true},
      {"Chinese, which Windows-1252 lacks", 1252, "??", L"\u4F60\u597D", false},
      {"a full-width backslash is no backslash in Windows-1252", 1252, "?", L"\uFF3C", false},
      {"nor is a Latin letter with a macron an A", 1252, "?", L"\u0100", false},
      {"nothing", 936, "", L"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FailingWin32Calls calls;
    calls.acp = c.acp;
    const std::optional<std::string> held =
        c.typed ? std::optional<std::string>(c.ansi) : std::nullopt;
    EXPECT_EQ(AnsiFromWide(c.wide, calls), held);
    // The same text, written in UTF-8 in the program's source.
    EXPECT_EQ(AnsiFromUtf8(Utf8(c.wide), calls), c.ansi);
  }
}

TEST(WinLocaleTest, AnsiBytesAreShownWithTheBytesThatDoNotDecodeAsEscapes) {
  const ConversionCase cases[] = {
      {"GBK characters", 936, "\xC4\xE3\xBA\xC3.txt", L"\u4F60\u597D.txt"},
      {"a GBK character whose second byte is that of '\\'", 936, "\x81\x5C", L"\u4E57"},
      {"a byte that is no GBK character", 936,
       "a\xFF"
       "b",
       L"a\\xFFb"},
      {"a first byte at the end", 936, "a\x81", L"a\\x81"},
      {"a first byte before a digit", 936,
       "\x81"
       "0\xC4\xE3",
       L"\\x810\u4F60"},
      {"a four-byte GB18030 character, which code page 936 does not hold", 936, "\x81\x30\x81\x30",
       L"\\x810\\x810"},
      {"UTF-8 cut short", 65001, "\xE4\xBD\xA0\xE4\xBD", L"\u4F60\\xE4\\xBD"},
      {"an overlong UTF-8 form of '/'", 65001, "\xC0\xAF", L"\\xC0\\xAF"},
      {"Windows-1252", 1252, "caf\xE9", L"caf\u00E9"},
      {"nothing", 936, "", L""},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.what);
    FailingWin32Calls calls;
    calls.acp = c.acp;
    EXPECT_EQ(WideFromAnsi(c.ansi, calls), c.wide);
  }
}

}  // namespace
}  // namespace tovrel
