/*
 * Holds the paths set at build time and, through environment variables that child processes
 * inherit, points the Python and shader caches into the build tree.
 */
#include "TestPaths.h"

#include <cstdlib>

namespace vela::test {

const std::string& sourceDir()
{
    static const std::string dir = VELA_SOURCE_DIR;
    return dir;
}

const std::string& binaryDir()
{
    static const std::string dir = VELA_BINARY_DIR;
    return dir;
}

const std::string& python()
{
    static const std::string path = VELA_PYTHON;
    return path;
}

void keepPythonModulesCompiled()
{
    // While this is set to a non-empty value, Python writes no compiled modules, whatever the
    // prefix.
    unsetenv("PYTHONDONTWRITEBYTECODE");
    setenv("PYTHONPYCACHEPREFIX", (binaryDir() + "/pycache").c_str(), 1);
}

void keepShadersCompiled()
{
    setenv("MESA_SHADER_CACHE_DIR", (binaryDir() + "/shader_cache").c_str(), 1);
}

}  // namespace vela::test
