#pragma once

#include <string_view>

namespace tovrel {

// The order in which a batch is numbered and renamed: that of a file system that lists a
// folder sorted by name, as the program's home file system does. Names compare byte by
// byte with the ASCII letters a-z taken as A-Z; two names that are then equal (on Linux
// both can exist) follow in plain byte order.
bool NameOrderLess(std::string_view a, std::string_view b);

}  // namespace tovrel
