#include <gtest/gtest.h>

#include <string>

#include "rename/BatchPlan.h"
#include "rename/RenamePlan.h"

namespace tovrel {
namespace {

struct TPlanCase {
  const char* what;
  TRenameMode mode;
  std::string name;
  int serial;
  int width;
  std::string new_name;  // empty: the file keeps its name
  TSkipReason reason;
};

TEST(RenamePlanTest, PlansTheNewNameOrWhyTheFileKeepsItsName) {
  TRenameInputs inputs;
  inputs.folder = "/photos/";
  inputs.extension = ".jpg";
  inputs.prefix = "trip_";
  inputs.suffix = "_edit";
  inputs.find_text = "dsc";
  inputs.replace_text = "photo";
  const TPlanCase cases[] = {
      {"serial, padded", rmSerialNumber, "dsc_1.jpg", 7, 3, "trip_007.jpg", srNone},
      {"serial, as wide as the batch", rmSerialNumber, "dsc_1.jpg", 123, 3, "trip_123.jpg", srNone},
      {"serial, the extension in the batch's letter case", rmSerialNumber, "DSC_1.JPG", 1, 1,
       "trip_1.jpg", srNone},
      {"serial, prefix already there", rmSerialNumber, "TRIP_x.jpg", 1, 1, "", srHasPrefix},
      {"suffix before the last dot", rmAddSuffix, "a.b.jpg", 1, 1, "a.b_edit.jpg", srNone},
      {"suffix, the file's own extension kept", rmAddSuffix, "A.JPG", 1, 1, "A_edit.JPG", srNone},
      {"suffix already there", rmAddSuffix, "a_EDIT.jpg", 1, 1, "", srHasSuffix},
      {"replace, every match", rmReplaceText, "DSC_dsc.jpg", 1, 1, "photo_photo.jpg", srNone},
      {"replace, no match", rmReplaceText, "img_1.jpg", 1, 1, "", srUnchanged},
  };
  for (const TPlanCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TPlannedFile planned =
        PlanFile(c.mode, inputs, c.name, c.serial, c.width, TCodePage::cpUtf8);
    EXPECT_EQ(planned.reason, c.reason);
    EXPECT_EQ(c.reason == srNone ? planned.new_name : "", c.new_name);
  }

  // A new name that is the name itself: the replacement matches in the same letter case,
  // and an empty prefix numbers a file that already has its number.
  inputs.replace_text = "dsc";
  inputs.prefix = "";
  for (const auto& [mode, name] :
       {std::pair{rmReplaceText, "dsc_1.jpg"}, std::pair{rmSerialNumber, "1.jpg"}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PlanFile(mode, inputs, name, 1, 1, TCodePage::cpUtf8).reason, srUnchanged);
  }

  // A new name that typed texts made into no plain name is never to be passed on.
  inputs.replace_text = "..";
  EXPECT_EQ(PlanFile(rmReplaceText, inputs, "dsc", 1, 1, TCodePage::cpUtf8).reason, srNotAllowed);
}

struct TNameCase {
  const char* what;
  std::string name;
  TCodePage cp;
  bool plain;
};

TEST(RenamePlanTest, OnlyAPlainNameInsideTheFolderIsPlain) {
  const TNameCase cases[] = {
      {"an ordinary name", "trip_01.jpg", TCodePage::cpUtf8, true},
      {"a name that begins with a dot", ".hidden", TCodePage::cpUtf8, true},
      {"a GBK name", "\xC4\xE3\xBA\xC3.jpg", TCodePage::cpGbk, true},
      {"nothing", "", TCodePage::cpUtf8, false},
      {"the folder itself", ".", TCodePage::cpUtf8, false},
      {"the parent folder", "..", TCodePage::cpUtf8, false},
      {"a path into the parent folder", "../x.jpg", TCodePage::cpUtf8, false},
      {"a path into a sub-folder", "sub/x.jpg", TCodePage::cpGbk, false},
      {"a NUL byte", std::string("x\0.jpg", 6), TCodePage::cpUtf8, false},
#ifdef _WIN32
      {"a backslash", "..\\y.jpg", TCodePage::cpUtf8, false},
      {"a backslash in GBK", "sub\\x.jpg", TCodePage::cpGbk, false},
      {"乗, whose second GBK byte is that of a backslash", "\x81\x5C.jpg", TCodePage::cpGbk, true},
      {"the same bytes read byte by byte", "\x81\x5C.jpg", TCodePage::cpSingleByte, false},
      {"the same bytes in UTF-8, where 0x81 is no first byte", "\x81\x5C.jpg", TCodePage::cpUtf8,
       false},
      {"a backslash after a GBK character", "\xC4\xE3\\x.jpg", TCodePage::cpGbk, false},
      {"a GBK character whose second byte is that of '|'", "\x81|.jpg", TCodePage::cpGbk, true},
      {"a drive", "c:x.jpg", TCodePage::cpUtf8, false},
      {"an NTFS stream", "x.jpg:hidden", TCodePage::cpGbk, false},
      {"a less-than sign", "a<b.jpg", TCodePage::cpUtf8, false},
      {"a greater-than sign", "a>b.jpg", TCodePage::cpUtf8, false},
      {"a double quote", "a\"b.jpg", TCodePage::cpUtf8, false},
      {"a vertical bar", "a|b.jpg", TCodePage::cpUtf8, false},
      {"a question mark", "a?.jpg", TCodePage::cpUtf8, false},
      {"an asterisk", "*.jpg", TCodePage::cpUtf8, false},
      {"a tab", "a\tb.jpg", TCodePage::cpUtf8, false},
      {"byte 31",
       "a\x1F"
       "b.jpg",
       TCodePage::cpSingleByte, false},
      {"byte 127, which Windows allows",
       "a\x7F"
       "b.jpg",
       TCodePage::cpSingleByte, true},
      {"a trailing dot", "x.jpg.", TCodePage::cpUtf8, false},
      {"a trailing space", "x.jpg ", TCodePage::cpUtf8, false},
      {"a leading space", " x.jpg", TCodePage::cpUtf8, true},
      {"a device", "CON", TCodePage::cpUtf8, false},
      {"a device in small letters with an extension", "nul.txt", TCodePage::cpUtf8, false},
      {"a device with two extensions", "Aux.tar.gz", TCodePage::cpGbk, false},
      {"a device with spaces before its extension", "PRN  .txt", TCodePage::cpUtf8, false},
      {"a serial port", "com1.jpg", TCodePage::cpUtf8, false},
      {"a parallel port", "LPT9", TCodePage::cpSingleByte, false},
      {"a port with a superscript digit in UTF-8", "COM\xC2\xB9.jpg", TCodePage::cpUtf8, false},
      {"a port with a superscript digit in Windows-1252", "lpt\xB2", TCodePage::cpSingleByte,
       false},
      {"the console", "CONOUT$", TCodePage::cpUtf8, false},
      {"port 0, which is no device", "COM0.jpg", TCodePage::cpUtf8, true},
      {"port 10, which is no device", "COM10.jpg", TCodePage::cpUtf8, true},
      {"a device name inside a longer name", "CONFIG.jpg", TCodePage::cpUtf8, true},
      {"a device name as the extension", "x.nul", TCodePage::cpUtf8, true},
#else
      {"a backslash, an ordinary byte on Linux", "..\\y.jpg", TCodePage::cpUtf8, true},
      {"a colon", "c:x.jpg", TCodePage::cpUtf8, true},
      {"a trailing dot", "x.jpg.", TCodePage::cpUtf8, true},
      {"a Windows device name", "nul.txt", TCodePage::cpUtf8, true},
#endif
  };
  for (const TNameCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsPlainFileName(c.name, c.cp), c.plain);
  }
}

// A batch's plan numbers each file by its place in the whole batch, as wide as the batch's
// count, whether or not the files before it are renamed.
TEST(BatchPlanTest, NumbersEachFileByItsPlaceAsWideAsTheBatch) {
  TRenameInputs inputs;
  inputs.extension = ".jpg";
  inputs.prefix = "p";
  TFileNameList list;
  for (int i = 0; i < 10; ++i) list.emplace_back(i == 1 ? "P_kept.jpg" : "x" + std::to_string(i));
  const TBatchPlan plan(rmSerialNumber, inputs, list, TCodePage::cpUtf8);
  ASSERT_EQ(plan.size(), 10u);
  EXPECT_EQ(plan.At(0).new_name, "p01.jpg");
  EXPECT_EQ(plan.At(1).reason, srHasPrefix);
  EXPECT_EQ(plan.At(2).new_name, "p03.jpg");
  EXPECT_EQ(plan.At(9).new_name, "p10.jpg");
  EXPECT_EQ(plan.name(9), "x9");
}

}  // namespace
}  // namespace tovrel
