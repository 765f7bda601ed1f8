// Process entry. Until the director and the application shell exist this
// only reports the engine version and the resource root, then exits.
#include "velaVersion.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const char* resourceRoot = "res";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--res") == 0) {
            resourceRoot = argv[i + 1];
        }
    }
    std::printf("%s, resources in %s\n", vela::velaVersion(), resourceRoot);
    return 0;
}
