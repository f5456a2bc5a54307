/*
 * Checks how path text is cleaned, joined to a folder, expanded from a leading tilde and taken
 * apart into folders and entries. Each fixture hands the rows of its table to a test body, which
 * compares the results byte for byte. The slash alone separates here, while a backslash or a byte
 * of a GBK character is an ordinary name byte, and the functions are given no code page.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/CaseName.h"
#include "util/PathSplit.h"

// The paths that the open dialog reads from what is typed, and joins and takes apart to
// show and enter folders.

namespace tovrel {
namespace {

struct CleanCase {
  const char* what;
  std::string path;
  std::string expected;
  // Test listings name the row by its text.
  friend void PrintTo(const CleanCase& row, std::ostream* out) { *out << row.what; }
};

class CleanPathTest : public ::testing::TestWithParam<CleanCase> {};

// The text alone decides the result. In "/home/u/../v/x" the two dots cancel u, the last name kept
// so far, and v and x then follow home, which gives "/home/v/x".
TEST_P(CleanPathTest, ResolvesDotsAndSlashesByTheirText) {
  const CleanCase& c = GetParam();
  EXPECT_EQ(CleanPath(c.path), c.expected) << c.what;
}

// Only a segment that is exactly one or two dots is special, so "..." and "..b" stay names. At the
// root two dots have nothing to remove and are dropped. A name that cannot be decoded, such as a
// followed by 0xFF, is still cancelled as one name.
INSTANTIATE_TEST_SUITE_P(
    Table, CleanPathTest,
    ::testing::Values(CleanCase{"a clean path stays", "/home/u/a.txt", "/home/u/a.txt"},
                      CleanCase{"the root", "/", "/"}, CleanCase{"nothing is the root", "", "/"},
                      CleanCase{"a slash at the end goes", "/home/u/", "/home/u"},
                      CleanCase{"repeated slashes are one", "//home///u//", "/home/u"},
                      CleanCase{"a dot is the folder itself", "/./home/./u/.", "/home/u"},
                      CleanCase{"two dots take the folder before them away", "/home/u/../v/x",
                                "/home/v/x"},
                      CleanCase{"two dots at the end", "/home/u/..", "/home"},
                      CleanCase{"two dots at the root stay at the root", "/../a", "/a"},
                      CleanCase{"three dots, and dots inside a name, are names",
                                "/a/.../..b/c../.d", "/a/.../..b/c../.d"},
                      CleanCase{"a backslash is a name's byte", "/a\\..\\b/\\.", "/a\\..\\b/\\."},
                      CleanCase{"bytes that are no UTF-8 stay as they are",
                                "/\xC4\xE3/a\xFF/../\x81\x5C", "/\xC4\xE3/\x81\x5C"},
                      CleanCase{"a relative path is read from the root", "a/b/../c", "/a/c"}),
    testing::CaseName());

struct ResolveCase {
  const char* what;
  std::string from;
  std::string typed;
  std::string expected;
  // Test listings name the row by its text.
  friend void PrintTo(const ResolveCase& row, std::ostream* out) { *out << row.what; }
};

class ResolvePathTest : public ::testing::TestWithParam<ResolveCase> {};

// The result has the form that CleanPath gives: "sub/" typed in "/home/u/" becomes "/home/u/sub"
// with no slash at the end, and an empty text gives the folder without its own.
TEST_P(ResolvePathTest, NamesWhatWasTypedInAFolder) {
  const ResolveCase& c = GetParam();
  EXPECT_EQ(ResolvePath(c.from, c.typed), c.expected) << c.what;
}

// A missing slash after the folder has to be supplied, or "/home/u" and "a.txt" would run
// together. In the GBK row the first segment typed is two dots and a backslash, so it is a name
// and does not lead upwards.
INSTANTIATE_TEST_SUITE_P(
    Table, ResolvePathTest,
    ::testing::Values(
        ResolveCase{"a name", "/home/u/", "a.txt", "/home/u/a.txt"},
        ResolveCase{"a path with two dots", "/home/u/", "../v/./a.txt", "/home/v/a.txt"},
        ResolveCase{"a folder typed with its slash", "/home/u/", "sub/", "/home/u/sub"},
        ResolveCase{"an absolute path leaves the folder aside", "/home/u/", "/etc/../tmp//a",
                    "/tmp/a"},
        ResolveCase{"a folder without its slash", "/home/u", "a.txt", "/home/u/a.txt"},
        ResolveCase{"the root", "/", "a.txt", "/a.txt"},
        ResolveCase{"no folder: from the root", "", "a/b", "/a/b"},
        ResolveCase{"nothing typed: the folder itself", "/home/u/", "", "/home/u"},
        ResolveCase{"GBK bytes of a folder and a name", "/\xC4\xE3/", "..\\/\xC4\xE3.txt",
                    "/\xC4\xE3/..\\/\xC4\xE3.txt"}),
    testing::CaseName());

// A leading ~ typed in the dialog, with `from` as the user's home.
class ExpandHomeTest : public ::testing::TestWithParam<ResolveCase> {};

// The typed text comes first here and the home second, the reverse of ResolvePath. The result is
// not cleaned: a lone tilde gives the home with the slash it came with.
TEST_P(ExpandHomeTest, ReadsALeadingTildeAsTheHome) {
  const ResolveCase& c = GetParam();
  EXPECT_EQ(ExpandHome(c.typed, c.from), c.expected) << c.what;
}

// The tilde stands for the home only when it is the whole text or a slash follows it, and when a
// home is given; otherwise the text comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpandHomeTest,
    ::testing::Values(ResolveCase{"the tilde alone", "/home/u/", "~", "/home/u/"},
                      ResolveCase{"a path below it", "/home/u/", "~/a/b.txt", "/home/u/a/b.txt"},
                      ResolveCase{"a home without its slash", "/home/u", "~/a", "/home/u/a"},
                      ResolveCase{"a home of GBK bytes", "/\xC4\xE3/", "~/x", "/\xC4\xE3/x"},
                      ResolveCase{"another user's home is a name", "/home/u/", "~v/a", "~v/a"},
                      ResolveCase{"a tilde inside a name stays", "/home/u/", "a~/~", "a~/~"},
                      ResolveCase{"no home: the tilde is a name", "", "~/a", "~/a"}),
    testing::CaseName());

struct PartCase {
  const char* what;
  std::string path;
  std::string folder;    // FolderOf(path)
  std::string readable;  // WithoutTrailingSlash(path)
  // Test listings name the row by its text.
  friend void PrintTo(const PartCase& row, std::ostream* out) { *out << row.what; }
};

class FolderOfTest : public ::testing::TestWithParam<PartCase> {};

// FolderOf keeps everything up to and including the last slash, so a path that ends in one is its
// own folder and a bare name has an empty folder, not the root.
TEST_P(FolderOfTest, TakesTheFolderAndTheSlashAtTheEndAway) {
  const PartCase& c = GetParam();
  EXPECT_EQ(FolderOf(c.path), c.folder) << c.what;
  EXPECT_EQ(WithoutTrailingSlash(c.path), c.readable) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FolderOfTest,
    ::testing::Values(PartCase{"a file", "/home/u/a.txt", "/home/u/", "/home/u/a.txt"},
                      PartCase{"a folder ending in a slash", "/home/u/", "/home/u/", "/home/u"},
                      PartCase{"an entry of the root", "/a", "/", "/a"},
                      PartCase{"the root", "/", "/", "/"},
                      PartCase{"a bare name", "a.txt", "", "a.txt"},
                      PartCase{"nothing", "", "", ""},
                      PartCase{"GBK bytes, and a backslash, which is no separator",
                               "/\xC4\xE3/a\\b/", "/\xC4\xE3/a\\b/", "/\xC4\xE3/a\\b"}),
    testing::CaseName());

// The folder ends in a slash in each row, and an empty expected text means that the path does not
// lie below it.
struct BelowCase {
  const char* what;
  std::string folder;
  std::string path;
  std::string expected;
  // Test listings name the row by its text.
  friend void PrintTo(const BelowCase& row, std::ostream* out) { *out << row.what; }
};

class NameBelowTest : public ::testing::TestWithParam<BelowCase> {};

TEST_P(NameBelowTest, NamesTheEntryOfTheFolderOnTheWay) {
  const BelowCase& c = GetParam();
  EXPECT_EQ(NameBelow(c.folder, c.path), c.expected) << c.what;
}

// The folder has to match from the start and up to its slash: "/home/u/" is no beginning of
// "/home/uv/x", and "/home/" inside "/tmp/home/u" does not count.
INSTANTIATE_TEST_SUITE_P(
    Table, NameBelowTest,
    ::testing::Values(BelowCase{"a folder deeper down", "/home/", "/home/u/photos/", "u"},
                      BelowCase{"an entry of the folder itself", "/home/", "/home/u", "u"},
                      BelowCase{"the root", "/", "/home/u/", "home"},
                      BelowCase{"GBK bytes", "/a/", "/a/\xC4\xE3/b/", "\xC4\xE3"},
                      BelowCase{"the folder itself", "/home/", "/home/", ""},
                      BelowCase{"the folder above it", "/home/u/", "/home/", ""},
                      BelowCase{"a folder beside it whose name begins alike", "/home/u/",
                                "/home/uv/x", ""},
                      BelowCase{"elsewhere", "/home/", "/tmp/home/u", ""}),
    testing::CaseName());

}  // namespace
}  // namespace tovrel
