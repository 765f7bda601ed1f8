#pragma once

#include <string>

namespace vela::test {

// Where tests find the source tree (tools, fixtures), the build tree
// (generated Python classes) and Debian's interpreter for the local peers.
// Only TestPaths.cpp is compiled with these paths, so that no other test
// object depends on where the tree is checked out.
const std::string& sourceDir();
const std::string& binaryDir();
const std::string& python();

}  // namespace vela::test
