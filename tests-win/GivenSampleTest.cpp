// A file handed over from outside: the file: URIs that name a local file, and a path that
// the ANSI code page holds exactly or not at all.

#include <gtest/gtest.h>

#include <ostream>

#include "app-win/GivenSample.h"
#include "tests-win/support/FailingWin32Calls.h"
#include "tests-win/support/WinTempFolder.h"
#include "tests/support/CaseName.h"

namespace tovrel {
namespace {

struct UriCase {
  const char* what;
  const wchar_t* uri;
  const wchar_t* path;  // null: no local path
};

// A failure names its row.
void PrintTo(const UriCase& row, std::ostream* out) {
  *out << row.what;
}

class FileUriPathTest : public ::testing::TestWithParam<UriCase> {};

TEST_P(FileUriPathTest, NamesALocalFileOrNothing) {
  const UriCase& row = GetParam();
  const std::optional<std::wstring> path = FileUriPath(row.uri);
  if (row.path == nullptr) {
    EXPECT_FALSE(path.has_value()) << "read as a path";
  } else {
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, row.path);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Uris, FileUriPathTest,
    ::testing::Values(UriCase{"three slashes", L"file:///C:/dir/name.txt", L"C:\\dir\\name.txt"},
                      UriCase{"scheme and host in capitals", L"FILE://LocalHost/C:/a%20b/c.txt",
                              L"C:\\a b\\c.txt"},
                      UriCase{"one slash", L"file:/d:/a.txt", L"d:\\a.txt"},
                      UriCase{"escapes read as UTF-8", L"file:///C:/%E6%8A%A5%E5%91%8A.Doc",
                              L"C:\\\u62A5\u544A.Doc"},
                      UriCase{"characters left unescaped", L"file:///C:/\u62A5\u544A.Doc",
                              L"C:\\\u62A5\u544A.Doc"},
                      UriCase{"escaped percent sign", L"file:///C:/100%25.txt", L"C:\\100%.txt"},
                      UriCase{"another host", L"file://server/share/a.txt", nullptr},
                      UriCase{"another scheme", L"http://localhost/C:/a.txt", nullptr},
                      UriCase{"query", L"file:///C:/a.txt?x=1", nullptr},
                      UriCase{"fragment", L"file:///C:/a.txt#top", nullptr},
                      UriCase{"no drive", L"file:///dir/a.txt", nullptr},
                      UriCase{"escaped slash in a name", L"file:///C:/a%2Fb.txt", nullptr},
                      UriCase{"escaped backslash in a name", L"file:///C:/a%5Cb.txt", nullptr},
                      UriCase{"escaped colon in a name", L"file:///C:/a.txt%3Astream", nullptr},
                      UriCase{"escaped NUL", L"file:///C:/a%00b.txt", nullptr},
                      UriCase{"bytes that are not UTF-8", L"file:///C:/%B1%A8.txt", nullptr},
                      UriCase{"escape cut short", L"file:///C:/a.txt%2", nullptr},
                      UriCase{"escape without hex digits", L"file:///C:/a%zz.txt", nullptr}),
    testing::CaseName());

// The full path in the ANSI code page that the gate answers, exactly; a code page that lacks
// a character refuses the file, also where best fit has a look-alike for it.
struct CodePageCase {
  const char* what;
  UINT acp;
  const wchar_t* name;
  bool held;
};

// A failure names its row.
void PrintTo(const CodePageCase& row, std::ostream* out) {
  *out << row.what;
}

class SampleCodePageTest : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(SampleCodePageTest, HoldsThePathExactlyOrRefusesIt) {
  const CodePageCase& row = GetParam();
  testing::WinTempFolder folder;
  const std::wstring path = testing::WidePath(folder.path()) + row.name;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  testing::FailingWin32Calls calls;
  calls.acp = row.acp;

  const TGivenSample sample = SampleFromPath(path, calls);
  if (!row.held) {
    EXPECT_EQ(sample.kind, TGivenSample::TKind::kNotHeld);
    EXPECT_EQ(sample.path, "");
    return;
  }
  ASSERT_EQ(sample.kind, TGivenSample::TKind::kPath);
  char expected[MAX_PATH * 4] = {};
  WideCharToMultiByte(row.acp, 0, path.c_str(), -1, expected, sizeof expected, nullptr, nullptr);
  EXPECT_EQ(sample.path, expected);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, SampleCodePageTest,
    ::testing::Values(CodePageCase{"GBK holds Chinese", 936, L"\u62A5\u544A.txt", true},
                      CodePageCase{"UTF-8 holds Thai", CP_UTF8, L"\u0E01.txt", true},
                      CodePageCase{"GBK lacks Thai", 936, L"\u0E01.txt", false},
                      CodePageCase{"Western lacks Chinese", 1252, L"\u62A5.txt", false},
                      // Best fit would make it 'a' and name another file.
                      CodePageCase{"Western lacks the full-width a", 1252, L"\uFF41.txt", false}),
    testing::CaseName());

// What names no file is ignored, whatever the code page.
TEST(SampleFromPathTest, IgnoresWhatIsNoExistingFile) {
  testing::WinTempFolder folder;
  folder.AddFolder("sub");
  folder.AddFile("a.txt");
  const std::wstring base = testing::WidePath(folder.path());
  for (const std::wstring& path : {base + L"sub", base + L"a.txt\\", base + L"gone.txt",
                                   base + L"\u0E01-gone.txt", std::wstring()}) {
    EXPECT_EQ(SampleFromPath(path).kind, TGivenSample::TKind::kNone);
  }
  EXPECT_EQ(SampleFromPath(base + L"a.txt").kind, TGivenSample::TKind::kPath);
}

}  // namespace
}  // namespace tovrel
