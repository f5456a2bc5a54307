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
        PlanFile(c.mode, inputs, c.name, c.serial, c.width, kPosixNameRules, TCodePage::cpUtf8);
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
    EXPECT_EQ(PlanFile(mode, inputs, name, 1, 1, kPosixNameRules, TCodePage::cpUtf8).reason,
              srUnchanged);
  }
}

// A new name that typed texts made into no plain name under the rules of the folder's file
// system is never to be passed on; the same name may be plain under the other rules.
TEST(RenamePlanTest, ANewNameTheRulesRefuseIsNotAllowed) {
  TRenameInputs inputs;
  inputs.find_text = "dsc";
  const struct {
    const char* rule_set;
    const TNameRules& rules;
    std::string replace_text;
    TSkipReason reason;
  } cases[] = {
      {"POSIX", kPosixNameRules, "..", srNotAllowed},
      {"Windows", kWindowsNameRules, "..", srNotAllowed},
      {"POSIX", kPosixNameRules, "con", srNone},
      {"Windows", kWindowsNameRules, "con", srNotAllowed},
      {"POSIX", kPosixNameRules, "a:b", srNone},
      {"Windows", kWindowsNameRules, "a:b", srNotAllowed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rule_set) + " rules, dsc -> " + c.replace_text);
    inputs.replace_text = c.replace_text;
    const TPlannedFile planned =
        PlanFile(rmReplaceText, inputs, "dsc", 1, 1, c.rules, TCodePage::cpUtf8);
    EXPECT_EQ(planned.reason, c.reason);
    // A name not allowed is still said, for the question's details.
    EXPECT_EQ(planned.new_name, c.replace_text);
  }
}

// A name, and whether it is a plain name under each rule set.
struct TNameCase {
  const char* what;
  std::string name;
  TCodePage cp;
  bool plain_posix;
  bool plain_windows;
};

TEST(RenamePlanTest, OnlyAPlainNameInsideTheFolderIsPlain) {
  constexpr TCodePage kUtf8 = TCodePage::cpUtf8;
  constexpr TCodePage kGbk = TCodePage::cpGbk;
  constexpr TCodePage kSingle = TCodePage::cpSingleByte;
  const TNameCase cases[] = {
      // The rules of every file system.
      {"an ordinary name", "trip_01.jpg", kUtf8, true, true},
      {"a name that begins with a dot", ".hidden", kUtf8, true, true},
      {"a GBK name", "\xC4\xE3\xBA\xC3.jpg", kGbk, true, true},
      {"nothing", "", kUtf8, false, false},
      {"the folder itself", ".", kUtf8, false, false},
      {"the parent folder", "..", kUtf8, false, false},
      {"a path into the parent folder", "../x.jpg", kUtf8, false, false},
      {"a path into a sub-folder", "sub/x.jpg", kGbk, false, false},
      {"a NUL byte", std::string("x\0.jpg", 6), kUtf8, false, false},
      // Windows refuses a backslash that is a character of its own, for a path; POSIX takes it.
      {"a backslash", "..\\y.jpg", kUtf8, true, false},
      {"a backslash in GBK", "sub\\x.jpg", kGbk, true, false},
      {"乗, whose second GBK byte is that of a backslash", "\x81\x5C.jpg", kGbk, true, true},
      {"the same bytes read byte by byte", "\x81\x5C.jpg", kSingle, true, false},
      {"the same bytes in UTF-8, where 0x81 is no first byte", "\x81\x5C.jpg", kUtf8, true, false},
      {"a backslash after a GBK character", "\xC4\xE3\\x.jpg", kGbk, true, false},
      {"a GBK character whose second byte is that of '|'", "\x81|.jpg", kGbk, true, true},
      // The other bytes that Windows forbids.
      {"a drive", "c:x.jpg", kUtf8, true, false},
      {"an NTFS stream", "x.jpg:hidden", kGbk, true, false},
      {"a less-than sign", "a<b.jpg", kUtf8, true, false},
      {"a greater-than sign", "a>b.jpg", kUtf8, true, false},
      {"a double quote", "a\"b.jpg", kUtf8, true, false},
      {"a vertical bar", "a|b.jpg", kUtf8, true, false},
      {"a question mark", "a?.jpg", kUtf8, true, false},
      {"an asterisk", "*.jpg", kUtf8, true, false},
      {"a tab", "a\tb.jpg", kUtf8, true, false},
      {"byte 1",
       "a\x01"
       "b.jpg",
       kSingle, true, false},
      {"byte 31",
       "a\x1F"
       "b.jpg",
       kSingle, true, false},
      {"byte 127, which Windows allows",
       "a\x7F"
       "b.jpg",
       kSingle, true, true},
      // Names that Windows reads as other names.
      {"a trailing dot", "x.jpg.", kUtf8, true, false},
      {"a trailing space", "x.jpg ", kUtf8, true, false},
      {"a leading space", " x.jpg", kUtf8, true, true},
      {"a dot and a space inside", "x. y.jpg", kUtf8, true, true},
      // Names that Windows reads as devices.
      {"a device", "CON", kUtf8, true, false},
      {"a device with an extension", "CON.txt", kUtf8, true, false},
      {"a device in small letters with an extension", "nul.txt", kUtf8, true, false},
      {"a device with two extensions", "Aux.tar.gz", kGbk, true, false},
      {"a device with spaces before its extension", "PRN  .txt", kUtf8, true, false},
      {"a serial port", "com1.jpg", kUtf8, true, false},
      {"a parallel port", "LPT9", kSingle, true, false},
      {"a port with a superscript digit in UTF-8", "COM\xC2\xB9.jpg", kUtf8, true, false},
      {"a port with a superscript digit in Windows-1252", "lpt\xB2", kSingle, true, false},
      {"the bytes of a superscript digit in GBK, which has none", "lpt\xB2", kGbk, true, true},
      {"the console", "CONOUT$", kUtf8, true, false},
      {"the console's input", "conin$.log", kUtf8, true, false},
      {"port 0, which is no device", "COM0.jpg", kUtf8, true, true},
      {"port 10, which is no device", "COM10.jpg", kUtf8, true, true},
      {"a device name inside a longer name", "CONFIG.jpg", kUtf8, true, true},
      {"a device name as the extension", "x.nul", kUtf8, true, true},
  };
  for (const TNameCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsPlainFileName(c.name, kPosixNameRules, c.cp), c.plain_posix) << "POSIX rules";
    EXPECT_EQ(IsPlainFileName(c.name, kWindowsNameRules, c.cp), c.plain_windows) << "Windows rules";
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
  const TBatchPlan plan(rmSerialNumber, inputs, list, kPosixNameRules, TCodePage::cpUtf8);
  ASSERT_EQ(plan.size(), 10u);
  EXPECT_EQ(plan.At(0).new_name, "p01.jpg");
  EXPECT_EQ(plan.At(1).reason, srHasPrefix);
  EXPECT_EQ(plan.At(2).new_name, "p03.jpg");
  EXPECT_EQ(plan.At(9).new_name, "p10.jpg");
  EXPECT_EQ(plan.name(9), "x9");
}

}  // namespace
}  // namespace tovrel
