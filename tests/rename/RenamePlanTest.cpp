#include <gtest/gtest.h>

#include <optional>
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

TEST(RenamePlanTest, PlansTheNewNameOrNone) {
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
      {"serial, the extension in the batch's letter case", rmSerialNumber, "DSC_1.JPG", 1, 1,
       "trip_1.jpg"},
      {"serial, prefix already there", rmSerialNumber, "TRIP_x.jpg", 1, 1, nullptr},
      {"suffix before the last dot", rmAddSuffix, "a.b.jpg", 1, 1, "a.b_edit.jpg"},
      {"suffix, the file's own extension kept", rmAddSuffix, "A.JPG", 1, 1, "A_edit.JPG"},
      {"suffix already there", rmAddSuffix, "a_EDIT.jpg", 1, 1, nullptr},
      {"replace, every match", rmReplaceText, "DSC_dsc.jpg", 1, 1, "photo_photo.jpg"},
      {"replace, no match", rmReplaceText, "img_1.jpg", 1, 1, nullptr},
  };
  for (const TPlanCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> planned =
        PlanNewName(c.mode, inputs, c.name, c.serial, c.width, TCodePage::cpUtf8);
    EXPECT_EQ(planned.value_or("(none)"), c.expected != nullptr ? c.expected : "(none)");
  }

  // A new name that is the name itself: the replacement matches in the same letter case,
  // and an empty prefix numbers a file that already has its number.
  inputs.replace_text = "dsc";
  inputs.prefix = "";
  for (const auto& [mode, name] :
       {std::pair{rmReplaceText, "dsc_1.jpg"}, std::pair{rmSerialNumber, "1.jpg"}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PlanNewName(mode, inputs, name, 1, 1, TCodePage::cpUtf8), std::nullopt);
  }
}

}  // namespace
}  // namespace tovrel
