#pragma once

// The programs that hold several fuzz targets or seeders: each one's entry,
// renamed as it compiles (a target's LLVMFuzzerTestOneInput vela_fuzz_<name>,
// a seeder's main vela_seeds_<name>), under its name. The build writes the
// tables (FuzzTable.cpp.in).
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vela::fuzz {

struct FuzzTarget {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};

struct FuzzSeeder {
    const char* name;
    int (*run)(int argc, char** argv);
};

extern const FuzzTarget kFuzzTargets[];
extern const size_t kFuzzTargetCount;
extern const FuzzSeeder kFuzzSeeders[];
extern const size_t kFuzzSeederCount;

// The entry of `table` named `name`, or null.
template <typename Entry>
const Entry* entryNamed(const Entry* table, size_t count, const char* name)
{
    for (size_t i = 0; i < count; ++i) {
        if (std::strcmp(table[i].name, name) == 0) {
            return &table[i];
        }
    }
    return nullptr;
}

}  // namespace vela::fuzz
