// The program's own path and the current directory on Windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform-win/Locale.h"
#include "platform-win/Process.h"
#include "platform-win/WinFileSystem.h"
#include "rename/StartupCheck.h"
#include "tests-win/support/FailingWin32Calls.h"
#include "tests-win/support/WinTempFolder.h"
#include "util/PathSplit.h"

namespace tovrel {
namespace {

using testing::FailingWin32Calls;
using testing::WinTempFolder;

TEST(WinProcessTest, TheModulePathIsThisProgramsFileAndPassesTheStartupCheck) {
  const std::string path = ModulePath();
  // This program is built twice, once for each code page.
  const std::string name =
      testing::AnsiIsUtf8() ? "win_platform_tests_utf8.exe" : "win_platform_tests.exe";
  ASSERT_GT(path.size(), name.size());
  EXPECT_EQ(path.substr(path.size() - name.size()), name);
  WinFileSystem file_system(ActiveCodePage());
  int warnings = 0;
  RunModuleFolderCheck(path, kWindowsSeparators, ActiveCodePage(), file_system, TTexts(),
                       [&](const std::string&, const std::string&) { ++warnings; });
  EXPECT_EQ(warnings, 0);
}

TEST(WinProcessTest, ALongerModulePathArrivesCutAtTheBufferOf261Bytes) {
  const std::string long_path = "C:\\" + std::string(300, 'd') + "\\tovrel.exe";
  const struct {
    const char* what;
    std::string reported;
    bool cut_with_nul;
    DWORD error;
    std::string expected;
  } cases[] = {
      {"a path that fits", "C:\\Tools\\tovrel.exe", true, 0, "C:\\Tools\\tovrel.exe"},
      {"a path that just fits", std::string(260, 'p'), true, 0, std::string(260, 'p')},
      {"cut and ended by a NUL byte, as Windows does", long_path, true, 0,
       long_path.substr(0, 260)},
      {"cut filling the buffer, as Wine and Windows XP do", long_path, false, 0,
       long_path.substr(0, 261)},
      {"the call fails", "", true, ERROR_ACCESS_DENIED, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FailingWin32Calls calls;
    calls.module_path = c.reported;
    calls.module_cut_with_nul = c.cut_with_nul;
    calls.module_error = c.error;
    EXPECT_EQ(ModulePath(calls), c.expected);
  }
}

TEST(WinProcessTest, AModulePathThatCannotBeHadWarnsOnceAtStartup) {
  FailingWin32Calls calls;
  calls.module_error = ERROR_ACCESS_DENIED;
  WinFileSystem file_system(ActiveCodePage(), calls);
  std::vector<std::string> captions;
  RunModuleFolderCheck(
      ModulePath(calls), kWindowsSeparators, ActiveCodePage(), file_system, TTexts(),
      [&](const std::string&, const std::string& caption) { captions.push_back(caption); });
  EXPECT_EQ(captions, std::vector<std::string>{"Error"});
}

// The current directory as the system reports it, without a trailing separator.
std::string CurrentDirectory() {
  char buffer[MAX_PATH + 1];
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  return std::string(buffer, length);
}

TEST(WinProcessTest, ChangeDirectoryMovesTheCurrentDirectoryOnlyWhenTheFolderIsThere) {
  const std::string saved = CurrentDirectory();
  std::vector<std::string> names = {"plain"};
  if (testing::AnsiIsGbk()) names.push_back("\x81\x5C");  // 乗, whose last byte is that of '\'
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    WinTempFolder folder(name);
    const std::string expected = folder.path().substr(0, folder.path().size() - 1);
    EXPECT_TRUE(ChangeDirectory(folder.path()));
    EXPECT_EQ(CurrentDirectory(), expected);
    EXPECT_FALSE(ChangeDirectory(folder.path() + "missing"));
    EXPECT_EQ(CurrentDirectory(), expected) << "a refused change leaves it where it was";
    ASSERT_TRUE(ChangeDirectory(saved));
  }
  if (!testing::AnsiIsGbk()) GTEST_SKIP() << "the GBK folder: " << testing::NeedsGbkMessage();
}

}  // namespace
}  // namespace tovrel
