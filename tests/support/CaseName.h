#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tovrel::testing {

// Names a row of a parameterised test after its `what` text, so that a failure names
// the case: "two-byte extension" becomes "two_byte_extension". Non-ASCII letters are
// dropped, and the row's index keeps names unique.
struct CaseName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    std::string name;
    for (const char c : std::string(info.param.what)) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80 && std::isalnum(byte) != 0) {
        name += c;
      } else if (!name.empty() && name.back() != '_') {
        name += '_';
      }
    }
    if (!name.empty() && name.back() != '_') name += '_';
    return name + std::to_string(info.index);
  }
};

}  // namespace tovrel::testing
