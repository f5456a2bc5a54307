#pragma once

#include <string>

namespace tovrel::testing {

// The path of `program` as the shell would find it on PATH (or `program` itself when it is a
// path to an executable), or "" when there is none: the test mounts say what is missing.
std::string FindOnPath(const std::string& program);

}  // namespace tovrel::testing
