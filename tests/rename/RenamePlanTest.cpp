#include <gtest/gtest.h>

#include <string>

#include "rename/RenamePlan.h"

namespace tovrel {
namespace {

struct TPlanCase {
  const char* what;
  TRenameMode mode;
  const char* name;
  int serial;
  int width;
  const char* expected;  // null: the file keeps its name
};

// The new name is appended to a buffer that already holds the folder, as the rename loop
// reuses one buffer for every file; a file that keeps its name leaves the buffer alone.
TEST(RenamePlanTest, AppendsTheNewNameOrLeavesTheBufferAlone) {
  TRenameInputs inputs;
  inputs.folder = "/photos/";
  inputs.extension = ".jpg";
  inputs.prefix = "trip_";
  inputs.suffix = "_edit";
  inputs.find_text = "dsc";
  inputs.replace_text = "photo";
  const TPlanCase cases[] = {
      {"serial, padded", rmSerialNumber, "dsc_1.jpg", 7, 3, "trip_007.jpg"},
      {"serial, as wide as the batch", rmSerialNumber, "dsc_1.jpg", 123, 3, "trip_123.jpg"},
      {"serial, prefix already there", rmSerialNumber, "TRIP_x.jpg", 1, 1, nullptr},
      {"suffix before the last dot", rmAddSuffix, "a.b.jpg", 1, 1, "a.b_edit.jpg"},
      {"suffix already there", rmAddSuffix, "a_EDIT.jpg", 1, 1, nullptr},
      {"replace, every match", rmReplaceText, "DSC_dsc.jpg", 1, 1, "photo_photo.jpg"},
      {"replace, no match", rmReplaceText, "img_1.jpg", 1, 1, nullptr},
  };
  for (const TPlanCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string buffer = inputs.folder;
    const bool planned =
        PlanNewName(c.mode, inputs, c.name, c.serial, c.width, TCodePage::cpUtf8, buffer);
    EXPECT_EQ(planned, c.expected != nullptr);
    EXPECT_EQ(buffer, inputs.folder + (c.expected != nullptr ? c.expected : ""));
  }

  // A new name that is the name itself: the replacement matches in the same letter case,
  // and an empty prefix numbers a file that already has its number.
  inputs.replace_text = "dsc";
  inputs.prefix = "";
  for (const auto& [mode, name] :
       {std::pair{rmReplaceText, "dsc_1.jpg"}, std::pair{rmSerialNumber, "1.jpg"}}) {
    SCOPED_TRACE(name);
    std::string buffer = inputs.folder;
    EXPECT_FALSE(PlanNewName(mode, inputs, name, 1, 1, TCodePage::cpUtf8, buffer));
    EXPECT_EQ(buffer, inputs.folder);
  }
}

}  // namespace
}  // namespace tovrel
