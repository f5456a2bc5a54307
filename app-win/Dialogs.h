#pragma once

#include <windows.h>

#include <string>

namespace tovrel {

// The program's boxes, all system message boxes. Texts are bytes of the ANSI code page.

// The information message: the application title as caption, no icon, one OK button that
// Enter and Esc both press, in the middle of the screen, modal to `owner`.
void ShowInformation(HWND owner, const std::string& title, const std::string& text);

// The yes/no question owned by `owner`, with the question icon and Yes the default; true for
// Yes.
bool AskQuestion(HWND owner, const std::string& caption, const std::string& text);

// The box for an error that escaped an event handler: the stop icon and one OK button.
void ShowErrorBox(HWND owner, const std::string& title, const std::string& text);

// The start-up warning, owned by whatever window is active: the warning icon, one OK button.
void ShowStartupWarning(const std::string& text, const std::string& caption);

}  // namespace tovrel
