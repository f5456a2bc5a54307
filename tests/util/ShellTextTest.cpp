#include <gtest/gtest.h>

#include <string>

#include "util/ShellText.h"

namespace tovrel {
namespace {

TEST(ShellTextTest, ApplicationTitleIsTheProgramNameUpToItsFirstDot) {
  const std::pair<std::string, std::string> cases[] = {
      {"/usr/bin/tovrel", "tovrel"},
      {"/opt/Tovrel/Tovrel", "Tovrel"},
      {"/x/MyRenamer.v2.bin", "Myrenamer"},
      {"main.exe", "main"},
      {"/x/.hidden", ""},
      {"", ""},
  };
  for (const auto& [path, title] : cases) EXPECT_EQ(ApplicationTitle(path), title) << path;
}

// The Windows program's title: its own separators, and a first character of two bytes
// kept whole (0x81 0x5A is one GBK character, whose second byte is a capital's).
TEST(ShellTextTest, ApplicationTitleOfAWindowsPathKeepsItsFirstCharacterWhole) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Program Files\\Tovrel\\TOVREL.EXE", "Tovrel"},
      {"D:Tovrel.exe", "Tovrel"},
      {"C:\\x\\\x81ZAB.exe", "\x81Zab"},
  };
  for (const auto& [path, title] : cases) {
    EXPECT_EQ(ApplicationTitle(path, kWindowsSeparators, TCodePage::cpGbk), title) << path;
  }
}

TEST(ShellTextTest, ErrorBoxTextEndsInAFullStopWhenTheLastCharacterSortsAfterIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"disk full", "disk full."},
      {"done.", "done."},
      {"why?", "why?."},
      {"stop!", "stop!"},
      {"(x)", "(x)"},
      {"a-", "a-"},
      {"code 0", "code 0."},
      {"\xE4\xB8\xAD", "\xE4\xB8\xAD."},
      {"", ""},
  };
  for (const auto& [message, text] : cases) EXPECT_EQ(ErrorBoxText(message), text) << message;
}

}  // namespace
}  // namespace tovrel
