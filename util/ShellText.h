#pragma once

#include <string>
#include <string_view>

namespace tovrel {

// The application title, caption of the program's boxes: the program file's name without
// its folder, cut off at its first dot, with every character after the first lower-cased.
std::string ApplicationTitle(std::string_view program_path);

// The text of the error box for an error that escaped an event handler: its message, with
// a full stop appended when the last character sorts after '.'.
std::string ErrorBoxText(std::string_view message);

}  // namespace tovrel
