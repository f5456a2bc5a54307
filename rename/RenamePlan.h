#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rename/RenameMode.h"
#include "util/CodePage.h"
#include "util/NameRules.h"

namespace tovrel {

// A request's inputs after lower-casing and trimming (the folder keeps its letter case
// and ends in a separator of its file system).
struct TRenameInputs {
  std::string folder;
  std::string extension;
  std::string prefix;
  std::string suffix;
  std::string find_text;
  std::string replace_text;
};

// The number of decimal digits of `count`: the width of the serial numbers of a batch.
int SerialWidth(std::size_t count);

// Why the batch leaves a listed file alone.
enum TSkipReason {
  srNone,        // it is renamed
  srHasPrefix,   // serial numbers: the name begins with the prefix
  srHasSuffix,   // suffix: the name holds the suffix
  srUnchanged,   // the new name is the name it has
  srNameTaken,   // another file has the new name (known only to the folder)
  srCaseTwin,    // another entry has the new name in other letters (known only to the folder)
  srNotAllowed,  // the new name is no plain name in the folder
};

// What the batch means to do with the listed file `name` at serial number `serial`
// (1-based) of a batch whose numbers have `width` digits: rename it to `new_name` (without
// the folder), or leave it alone for `reason`. The one plan that the preview shows, the run
// carries out and an undo reverses; whether the new name is taken only the folder can tell.
// A new name that `rules`, those of the folder's file system, do not take is not allowed.
struct TPlannedFile {
  std::string new_name;
  TSkipReason reason = srNone;
};
TPlannedFile PlanFile(TRenameMode mode, const TRenameInputs& inputs, std::string_view name,
                      int serial, int width, const TNameRules& rules, TCodePage cp);

// False for a new name that is not a plain name inside the batch folder under `rules`:
// empty, "." or "..", or holding a byte that the rules forbid (NUL and '/' under every rule
// set) as a character of its own; a byte inside a double-byte character of the code page
// `cp` is none (the second byte of 乗 in GBK is that of '\'). Typed texts can put any of these
// into a name. The Windows rules also refuse what Windows forbids or reads otherwise: '\',
// ':', < > " | ? * and bytes 1 to 31, a trailing space or dot, and device names such as CON,
// NUL.txt and COM1.
bool IsPlainFileName(std::string_view name, const TNameRules& rules, TCodePage cp);

}  // namespace tovrel
