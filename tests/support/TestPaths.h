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
// Lets the GL driver this process and its children load keep its compiled
// shaders in <build>/shader_cache, whatever the home folder allows: without
// that cache every GL context compiles them again, which doubles the cost
// of a case that draws.
void keepShadersCompiled();

}  // namespace vela::test
