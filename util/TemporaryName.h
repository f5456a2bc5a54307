#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrel {

// The longest file name that Linux file systems store, in bytes.
inline constexpr std::size_t kLongestName = 255;

// The name a file has for a moment while it is renamed in two steps: its old name followed
// by ".tovrel-PID-N", so that a person who finds it (after a kill, or a crash of the file
// system's driver) sees what it holds, and the next batch in the folder can offer to give
// it its name back. It is not hidden (a hidden name's leading dot moves into the mark), and
// its extension is no batch's. An old name too long to leave room for the mark loses its
// last bytes in the temporary name.
std::string TemporaryName(std::string_view old_name, long pid, unsigned number);

struct TTemporaryName {
  std::string old_name;  // the name it can get back
  long pid = 0;          // the process whose batch gave it
  unsigned long number = 0;
};
// The parts of a name that TemporaryName made, or nothing for any other name.
std::optional<TTemporaryName> ParseTemporaryName(std::string_view name);

// A name of its own for a file that cannot get its old name back because another file has
// taken it: the old name with " (N)" before its extension (photo.jpg → photo (2).jpg),
// within kLongestName bytes.
std::string RecoveryName(std::string_view old_name, unsigned number);

}  // namespace tovrel
