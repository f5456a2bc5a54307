#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform-win/Win32Calls.h"

namespace tovrel {

// The sample file that the program is handed from outside instead of through the browse
// step: the one argument of its command line (Explorer's "Open with" and "Send to" pass the
// file's full path, quoted), or a file dropped on the window. Both arrive in UTF-16, and the
// program holds its paths in the ANSI code page.
struct TGivenSample {
  enum class TKind {
    kNone,     // nothing that names a file: ignored
    kPath,     // `path` is the sample
    kNotHeld,  // an existing file whose path the ANSI code page cannot hold
  };
  TKind kind = TKind::kNone;
  std::string path;  // with kPath, the full path in the ANSI code page
};

// The local path, in UTF-16 with '\' between its names, that the file: URI `uri` names: its
// escapes decoded to bytes and read as UTF-8 with the characters that it holds unescaped.
// Nothing for any other URI: another scheme, a host other than this machine (empty or
// "localhost"), a query or a fragment, a path that does not begin with a drive, bytes that
// are not UTF-8, or an escape that decodes to a separator, a ':' or NUL inside a name.
std::optional<std::wstring> FileUriPath(std::wstring_view uri,
                                        Win32Calls& calls = Win32Calls::Real());

// The sample that the path `path` names (a relative one taken from the current directory):
// the full path of an entry that exists and is not a folder; kNotHeld when the ANSI code page
// cannot hold that path exactly, which a conversion would turn into one with '?' in it.
TGivenSample SampleFromPath(std::wstring_view path, Win32Calls& calls = Win32Calls::Real());

// The sample that the command line `command_line` (as GetCommandLineW gives it) names:
// exactly one argument after the program's own name, a path or a file: URI, read as
// SampleFromPath reads it. Nothing for anything else: no argument or more than one, an
// option (an argument that begins with '-' or '/', even where a file has that name: .\-name
// names such a file), a folder, a missing file.
TGivenSample SampleFromCommandLine(const wchar_t* command_line,
                                   Win32Calls& calls = Win32Calls::Real());

// The sample that a drop of files on the window names: the one dropped entry, read as
// SampleFromPath reads it. Nothing for a drop of several entries, as the Linux program
// refuses one.
TGivenSample SampleFromDrop(HDROP drop, Win32Calls& calls = Win32Calls::Real());

}  // namespace tovrel
