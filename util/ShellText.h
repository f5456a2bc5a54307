#pragma once

#include <string>
#include <string_view>

#include "util/CodePage.h"
#include "util/PathSplit.h"

namespace tovrel {

// The application title, caption of the program's boxes: the program file's name without
// its folder (up to the last of `separators`), cut off at its first dot, with every
// character after the first lower-cased; the first character stays whole, however many
// bytes of the code page `cp` it has.
std::string ApplicationTitle(std::string_view program_path,
                             std::string_view separators = kPosixSeparators,
                             TCodePage cp = TCodePage::cpUtf8);

// The text of the error box for an error that escaped an event handler: its message, with
// a full stop appended when the last character sorts after '.'.
std::string ErrorBoxText(std::string_view message);

}  // namespace tovrel
