#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/SystemCalls.h"

namespace tovrel {

// The sample file that the program is handed from outside instead of through the browse
// step: the one argument of its command line (a file manager's "Open With" passes the file
// as %f), or a file dropped on the window from a file manager. Each is the exact bytes of a
// clean absolute path, as the browse step's dialog hands back the file it chose.

// The exact bytes of the local path that the file: URI `uri` names, each percent escape
// decoded to the byte it stands for, whatever the locale's character set; bytes that the
// URI holds unescaped are kept as they are. Nothing for any other URI: another scheme, a
// host other than this machine (empty, "localhost" or its own name), a user, a port, a
// query or a fragment, a path that is not absolute, or an escape that decodes to '/' or
// NUL inside a name, which no file name can hold.
std::optional<std::string> FileUriPath(std::string_view uri);

// The sample that the command line `argv` (`argc` entries, the program's name first) names:
// exactly one argument, a path (a relative one taken from the current directory) or a
// file: URI, of an entry that exists and is not a folder. Nothing for anything else: no
// argument or more than one, an option (an argument that begins with '-', as Qt's -style
// or -geometry do, even where a file has that name: ./-name names such a file), a folder,
// a missing file.
std::optional<std::string> SampleFromCommandLine(int argc, const char* const* argv,
                                                 SystemCalls& calls = SystemCalls::Real());

// The sample that a drop of `uri_list` (the bytes of a text/uri-list, as the drag's source
// wrote them) names: exactly one URI, a file: URI of an entry that exists and is not a
// folder. Nothing for anything else, several files among them: the batch is the sample's
// whole folder, and no file of several is the one a user surely meant.
std::optional<std::string> SampleFromUriList(std::string_view uri_list,
                                             SystemCalls& calls = SystemCalls::Real());

}  // namespace tovrel
