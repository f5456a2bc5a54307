#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/CodePage.h"

namespace tovrel {

// The order in which a batch is numbered and renamed, and the browse dialog lists a folder:
// that of a file manager, which shows IMG_1, IMG_2, IMG_10. A name is read as characters of
// the code page `cp`. A run of the digits 0-9 compares with another run by its value, and
// an equal value with fewer leading zeros goes first (DSC_1, DSC_01, DSC_001); against any
// other character a run stands where a digit byte stands (after '.', before 'A'). Every
// other character compares by its bytes, the ASCII letters a-z taken as A-Z. Two names that
// are then equal (IMG_1.jpg and img_1.jpg, which can both exist on Linux) follow in plain
// byte order, so that the order is total: only equal names are equivalent.
//
// The code page matters for GBK alone: GB18030's characters of four bytes hold digit bytes
// (81 30 81 30) and its characters of two bytes may end in a letter byte (81 61), and
// neither is a digit or a letter of the name. In UTF-8 every byte below 0x80 is a character
// of its own.

// Appends the sort key of `name` to `key`: bytes whose plain order (memcmp's, a key that
// begins another first) is the name order of the names, short of the ties that
// NameOrderLess breaks by their own bytes. A digit run becomes a byte in '0'-'9' that tells
// how many digits it has without its leading zeros, those digits, and the number of zeros;
// a letter a-z becomes its capital; every other character stays as it is.
void AppendNameOrderKey(std::string_view name, TCodePage cp, std::string& key);

// Whether `a` goes before `b` in name order.
bool NameOrderLess(std::string_view a, std::string_view b, TCodePage cp);

// Puts `handles` in the name order of their names, `name_of(handle)` being the name of a
// handle (a place in a list, or where a name begins in one). Each name's key is made once,
// all of them in one buffer, and the sort first compares the eight bytes of two keys that
// follow what all keys share, read as one integer each: far less work than walking two
// names character by character for every comparison. Handles are 32 bits, as TNameList's
// places of its names are.
void NameOrderSort(std::vector<std::uint32_t>& handles,
                   const std::function<std::string_view(std::uint32_t)>& name_of, TCodePage cp);

}  // namespace tovrel
