#pragma once

// The fuzz targets the replay program holds: each target's entry point,
// renamed vela_fuzz_<name> as it compiles, under its name. The build writes
// the table (FuzzTargets.cpp.in).
#include <cstddef>
#include <cstdint>

namespace vela::fuzz {

struct FuzzTarget {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};

extern const FuzzTarget kTargets[];
extern const size_t kTargetCount;

}  // namespace vela::fuzz
