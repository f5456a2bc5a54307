#pragma once

#include <array>
#include <string_view>

namespace tovrel {

// The separator bytes of POSIX paths, and those of Windows paths.
inline constexpr std::string_view kPosixSeparators = "/";
inline constexpr std::string_view kWindowsSeparators = "\\:";

// A set of byte values, held as a table of all 256: whether a byte is in it is one load.
// Names are checked with it byte by byte, a million names in a batch.
class TByteSet {
 public:
  // The bytes of `bytes`, and every byte below `below`.
  constexpr explicit TByteSet(std::string_view bytes, unsigned below = 0) {
    for (unsigned value = 0; value < below; ++value) held_[value] = true;
    for (const char byte : bytes) held_[static_cast<unsigned char>(byte)] = true;
  }
  constexpr bool Holds(char byte) const { return held_[static_cast<unsigned char>(byte)]; }

 private:
  std::array<bool, 256> held_{};
};

// The rules of file names and paths on one kind of system: which bytes end a folder in a
// path, which bytes a file name may not hold, and which names the system reads as some other
// name or as no file at all. Each platform layer hands out its own rules (see
// FileSystem::NameRules); both sets are defined here, in portable code, so that the tests of
// every platform run both. A batch reads the rules once; a name is checked in one plain loop
// over its bytes, one table lookup for each, never with a call per byte.
struct TNameRules {
  // The bytes that end a folder in a path. The first is the one that a folder which does not
  // end in one is given.
  std::string_view separators;
  // The bytes that no file name holds as a character of its own.
  TByteSet forbidden_bytes;
  // Whether a name may not end in a space or a dot: a system that drops them would give the
  // file another name than the one asked for.
  bool forbids_trailing_space_or_dot = false;
  // Whether the system opens a device for some names (CON, NUL.txt, COM1), whatever folder
  // they are in.
  bool forbids_device_names = false;
};

// POSIX: a name may hold any byte but NUL and '/'.
inline constexpr TNameRules kPosixNameRules{kPosixSeparators, TByteSet(std::string_view("\0/", 2))};

// Windows. '\' and '/' would make a path of a name (MoveFileA follows them, "..\" included,
// out of the folder), and ':' names a drive or an NTFS stream; < > " | ? * are wildcards or
// redirections that Windows refuses in names, and so are the control bytes 1 to 31 (with NUL,
// every byte below 0x20).
inline constexpr TNameRules kWindowsNameRules{kWindowsSeparators, TByteSet("/\\:<>\"|?*", 0x20),
                                              true, true};

}  // namespace tovrel
