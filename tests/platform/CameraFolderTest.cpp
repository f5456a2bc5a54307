// A camera card's folder as a user meets it, on a real folder through the kernel: hidden
// files (a Mac's ._ files, a .thumbnail) are no part of the batch, and no new name may be
// another entry's in other letters, which a FAT card, Windows or macOS could not hold.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "rename/RenameRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TempFolder.h"

namespace tovrel {
namespace {

using testing::FakeWindow;
using testing::TempFolder;
using TFiles = std::map<std::string, std::string>;

struct CameraCase {
  const char* what;
  std::vector<std::string> names;  // each file's content is its name
  std::vector<std::string> folders;
  TRenameMode mode;
  std::string typed;        // the prefix, suffix or find text
  std::string replacement;  // of the find text
  TFiles after;             // name -> the name the file had
  std::string preview;      // the question's details, lines joined by '|'
  std::string summary;
  std::string details;  // the summary's, lines joined by '|'
  // Test listings name the row by its text.
  friend void PrintTo(const CameraCase& row, std::ostream* out) { *out << row.what; }
};

class CameraFolderTest : public ::testing::TestWithParam<CameraCase> {};

std::string Joined(const std::string& text) {
  std::string joined = text;
  for (std::size_t at = joined.find("\r\n"); at != std::string::npos; at = joined.find("\r\n"))
    joined.replace(at, 2, "|");
  return joined;
}

TEST_P(CameraFolderTest, RenamesWhatAUserSeesAndLeavesNoTwins) {
  const CameraCase& c = GetParam();
  TempFolder folder;
  folder.AddFiles(c.names);
  for (const std::string& name : c.folders) folder.AddFolder(name);
  FakeWindow window;
  window.Fill(c.mode, folder.path(), ".jpg", c.typed, c.replacement);
  PosixFileSystem file_system;
  RunRenameRequest(window, file_system, TTexts(), TCodePage::cpUtf8);
  EXPECT_EQ(folder.Files(), c.after);
  ASSERT_EQ(window.details.size(), 1u);
  EXPECT_EQ(Joined(window.details[0]), c.preview);
  ASSERT_FALSE(window.messages.empty());
  EXPECT_EQ(window.messages.back(), c.summary);
  EXPECT_EQ(Joined(window.report_details.empty() ? "" : window.report_details.back()), c.details);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraFolderTest,
    ::testing::Values(
        CameraCase{"hidden files are neither numbered nor renamed",
                   {".hidden.jpg", "._DSC_0001.JPG", "DSC_0001.JPG", "DSC_0002.JPG"},
                   {},
                   rmSerialNumber,
                   "img",
                   "",
                   {{".hidden.jpg", ".hidden.jpg"},
                    {"._DSC_0001.JPG", "._DSC_0001.JPG"},
                    {"img1.jpg", "DSC_0001.JPG"},
                    {"img2.jpg", "DSC_0002.JPG"}},
                   "DSC_0001.JPG → img1.jpg|DSC_0002.JPG → img2.jpg",
                   "已经完成，共 2 个文件被改名!",
                   ""},
        CameraCase{
            "a name another file has in capitals is taken",
            {"DSC_0001.JPG", "P1.JPG"},
            {},
            rmSerialNumber,
            "p",
            "",
            {{"DSC_0001.JPG", "DSC_0001.JPG"}, {"P1.JPG", "P1.JPG"}},
            "DSC_0001.JPG（已有只差大小写的同名文件，不改名）|P1.JPG（已经以前缀开头，不改名）",
            "已经完成，共 0 个文件被改名!",
            "DSC_0001.JPG（已有只差大小写的同名文件，未改名）"},
        CameraCase{"a folder in other letters takes a name too",
                   {"a.jpg"},
                   {"A_X.jpg"},
                   rmAddSuffix,
                   "_x",
                   "",
                   {{"a.jpg", "a.jpg"}},
                   "a.jpg（已有只差大小写的同名文件，不改名）",
                   "已经完成，共 0 个文件被改名!",
                   "a.jpg（已有只差大小写的同名文件，未改名）"},
        CameraCase{"twins the batch itself would make: the second keeps its name",
                   {"PA.jpg", "pA.jpg"},
                   {},
                   rmReplaceText,
                   "a",
                   "b",
                   {{"Pb.jpg", "PA.jpg"}, {"pA.jpg", "pA.jpg"}},
                   "PA.jpg → Pb.jpg|pA.jpg（已有只差大小写的同名文件，不改名）",
                   "已经完成，共 1 个文件被改名!",
                   "pA.jpg（已有只差大小写的同名文件，未改名）"},
        CameraCase{"a change of letter case alone is still made",
                   {"Photo.JPG"},
                   {},
                   rmReplaceText,
                   "photo",
                   "photo",
                   {{"photo.JPG", "Photo.JPG"}},
                   "Photo.JPG → photo.JPG",
                   "已经完成，共 1 个文件被改名!",
                   ""},
        CameraCase{"a name an earlier file gives up is free, in any letters",
                   {"2.JPG", "a.jpg"},
                   {},
                   rmSerialNumber,
                   "",
                   "",
                   {{"1.jpg", "2.JPG"}, {"2.jpg", "a.jpg"}},
                   "2.JPG → 1.jpg|a.jpg → 2.jpg",
                   "已经完成，共 2 个文件被改名!",
                   ""}),
    testing::CaseName());

}  // namespace
}  // namespace tovrel
