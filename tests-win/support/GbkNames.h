#pragma once

#include <string>

namespace tovrel::testing {

// GBK names for the tests of real folders. The second byte of 乗 is the byte of '\'; 你好
// and 世界 are ordinary pairs of characters.
inline const std::string kSheng = "\x81\x5C";
inline const std::string kNiHao = "\xC4\xE3\xBA\xC3";
inline const std::string kShiJie = "\xCA\xC0\xBD\xE7";

}  // namespace tovrel::testing
