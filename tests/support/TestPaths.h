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
// Lets the Python programs this process starts write their compiled modules
// to <build>/pycache (an environment that forbids writing them made every
// start of the local server compile its sources again).
void keepPythonModulesCompiled();

}  // namespace vela::test
