#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rename/StartupCheck.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeFileSystem.h"
#include "util/PathSplit.h"

namespace tovrel {
namespace {

struct StartupCase {
  const char* what;
  std::string module;
  std::string separators;
  TCodePage cp;
  std::vector<std::string> folders;  // the folders that exist
  bool warned;
  friend void PrintTo(const StartupCase& row, std::ostream* out) { *out << row.what; }
};

class StartupCheckTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupCheckTest, WarnsOnceWhenTheProgramsFolderIsNoDirectory) {
  const StartupCase& c = GetParam();
  testing::FakeFileSystem file_system;
  for (const std::string& folder : c.folders) file_system.folders[folder];
  std::vector<std::string> boxes;
  RunModuleFolderCheck(c.module, c.separators, c.cp, file_system, TTexts(),
                       [&](const std::string& text, const std::string& caption) {
                         boxes.push_back(caption + "|" + text);
                       });
  EXPECT_EQ(boxes, c.warned ? std::vector<std::string>{"Error|GetModuleName failed. Will use "
                                                       "folder of exe file."}
                            : std::vector<std::string>{})
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartupCheckTest,
    ::testing::Values(
        StartupCase{
            "an existing folder", "/usr/bin/tovrel", "/", TCodePage::cpUtf8, {"/usr/bin/"}, false},
        StartupCase{"the root folder", "/tovrel", "/", TCodePage::cpUtf8, {"/"}, false},
        StartupCase{"a missing folder",
                    "/nonexistent/folder/tovrel",
                    "/",
                    TCodePage::cpUtf8,
                    {"/usr/bin/"},
                    true},
        StartupCase{"no folder at all", "", "/", TCodePage::cpUtf8, {"/"}, true},
        StartupCase{"a Windows path",
                    "C:\\Tools\\Rename\\app.exe",
                    "\\:",
                    TCodePage::cpGbk,
                    {"C:\\Tools\\Rename\\"},
                    false},
        StartupCase{"a drive's root", "D:\\app.exe", "\\:", TCodePage::cpGbk, {"D:\\"}, false},
        // 乗 is 0x81 0x5C in GBK: its second byte is a backslash, which cuts no folder.
        StartupCase{"a GBK folder whose character ends in a backslash byte",
                    "C:\\\x81\x5C\\app.exe",
                    "\\:",
                    TCodePage::cpGbk,
                    {"C:\\\x81\x5C\\"},
                    false}),
    testing::CaseName());

}  // namespace
}  // namespace tovrel
