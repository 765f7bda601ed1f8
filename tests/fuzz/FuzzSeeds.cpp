// One program holds every seeder (FuzzTargets.h): `fuzz_seeds NAME FOLDER`
// runs the seeder NAME as if it had been started with FOLDER alone.
#include "FuzzTargets.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const auto* seeder =
        argc > 1 ? vela::fuzz::entryNamed(vela::fuzz::kFuzzSeeders, vela::fuzz::kFuzzSeederCount, argv[1]) : nullptr;
    if (seeder == nullptr) {
        std::fprintf(stderr, "usage: fuzz_seeds NAME FOLDER: no seeder %s\n", argc > 1 ? argv[1] : "");
        return 2;
    }
    return seeder->run(argc - 1, argv + 1);
}
