// Case-only renames on a file system that ignores letter case, as vfat and exFAT do. The
// gate below makes a real folder behave like one: a name finds an entry whatever its
// letter case, RENAME_NOREPLACE and hard links are unsupported (as through fusefat), and
// rename() replaces, as POSIX says.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <cctype>
#include <cerrno>
#include <optional>
#include <string>

#include "platform/PosixFileSystem.h"
#include "rename/RenameRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/FolderRecord.h"
#include "tests/support/TempFolder.h"

namespace tovrel {
namespace {

using testing::FakeWindow;
using testing::FolderRecord;
using testing::SummaryCount;
using testing::TempFolder;

class CaseInsensitiveCalls : public SystemCalls {
 public:
  // `upper_case_only`: the file system stores every new name in capitals, as FAT does
  // without long names, so a rename "succeeds" without giving the name asked for.
  CaseInsensitiveCalls(std::string folder, bool upper_case_only)
      : folder_(std::move(folder)), upper_case_only_(upper_case_only) {}

  int FstatAt(int, const char* path, struct stat* info, int flags) override {
    const std::optional<std::string> real = Resolve(path);
    if (!real) return Fail(ENOENT);
    return SystemCalls::FstatAt(AT_FDCWD, (folder_ + *real).c_str(), info, flags);
  }
  int RenameAt2(int, const char*, int, const char*, unsigned int) override { return Fail(EINVAL); }
  int LinkAt(int, const char*, int, const char*) override { return Fail(EPERM); }
  int UnlinkAt(int, const char* path) override {
    const std::optional<std::string> real = Resolve(path);
    return real ? SystemCalls::UnlinkAt(AT_FDCWD, (folder_ + *real).c_str()) : Fail(ENOENT);
  }
  int RenameAt(int, const char* old_path, int, const char* new_path) override {
    const std::optional<std::string> from = Resolve(old_path);
    if (!from) return Fail(ENOENT);
    std::string to = Base(new_path);
    if (upper_case_only_) {
      for (char& c : to) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::optional<std::string> taken = Resolve(new_path);
    if (taken && *taken != *from) SystemCalls::UnlinkAt(AT_FDCWD, (folder_ + *taken).c_str());
    return SystemCalls::RenameAt(AT_FDCWD, (folder_ + *from).c_str(), AT_FDCWD,
                                 (folder_ + to).c_str());
  }

 private:
  static std::string Base(const std::string& path) { return path.substr(path.rfind('/') + 1); }

  static bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(b[i]))) {
        return false;
      }
    }
    return true;
  }

  // The entry that `path`'s name finds, whatever its letter case.
  std::optional<std::string> Resolve(const std::string& path) const {
    const std::string name = Base(path);
    std::optional<std::string> found;
    DIR* dir = opendir(folder_.c_str());
    while (const dirent* entry = readdir(dir)) {
      if (SameIgnoringCase(entry->d_name, name)) found = entry->d_name;
    }
    closedir(dir);
    return found;
  }

  static int Fail(int error) {
    errno = error;
    return -1;
  }

  std::string folder_;
  bool upper_case_only_;
};

struct CaseRow {
  const char* what;
  bool upper_case_only;
  std::vector<std::string> names;
  std::string find_text;
  std::string replacement;
  std::vector<std::string> expected;
  int renamed;
  friend void PrintTo(const CaseRow& row, std::ostream* out) { *out << row.what; }
};

class CaseInsensitiveTest : public ::testing::TestWithParam<CaseRow> {};

TEST_P(CaseInsensitiveTest, CaseOnlyRenamesCountOnlyWhenTheNewLetterCaseIsThere) {
  const CaseRow& c = GetParam();
  TempFolder folder;
  folder.AddFiles(c.names);
  const FolderRecord record(folder.path());
  CaseInsensitiveCalls calls(folder.path(), c.upper_case_only);
  PosixFileSystem file_system(calls);
  FakeWindow window;
  window.selected = rmReplaceText;
  window.fields = {{ifFolder, folder.path()},
                   {ifExtension, ".txt"},
                   {ifFindText, c.find_text},
                   {ifReplaceText, c.replacement}};
  RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);

  std::vector<std::string> names;
  for (const auto& [name, content] : folder.Files()) names.push_back(name);
  EXPECT_EQ(names, c.expected) << c.what;
  EXPECT_EQ(SummaryCount(window.messages), c.renamed) << c.what;
  if (c.upper_case_only) return;  // the names are the file system's, not the batch's
  EXPECT_TRUE(record.Holds(
      [&](const std::string& name) -> std::optional<std::string> {
        std::string lowered = name;
        for (char& ch : lowered)
          ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const std::size_t at = lowered.find(c.find_text);
        if (at == std::string::npos) return std::nullopt;
        return name.substr(0, at) + c.replacement + name.substr(at + c.find_text.size());
      },
      c.renamed))
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CaseInsensitiveTest,
    ::testing::Values(
        CaseRow{"letter case changes through a temporary name", false,
                {"Photo1.txt", "PHOTO2.txt", "other.txt"}, "photo", "photo",
                {"other.txt", "photo1.txt", "photo2.txt"}, 2},
        CaseRow{"a name the file system does not keep is not counted", true, {"Photo1.txt"}, "photo",
                "photo", {"PHOTO1.TXT"}, 0},
        CaseRow{"another file under the new name in other letters is never replaced", false,
                {"xa.txt", "YA.txt"}, "xa", "ya", {"YA.txt", "xa.txt"}, 0}),
    testing::CaseName());

}  // namespace
}  // namespace tovrel
