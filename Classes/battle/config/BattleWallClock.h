#pragma once

#include <cstdint>

// Wall-clock milliseconds since 1970, in 64 bits (32 bits overflow within a
// month). It seeds offline battles when they are set up; the logic itself
// reads no clock (tools/check_determinism.py holds it to that).
int64_t battleWallClockMillis();
