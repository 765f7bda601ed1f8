#pragma once

#include <cstdint>

// Rounding as the game's figures use it.
class MathUtils {
public:
    // The nearest integer, halves away from zero.
    static double round(double x);
    // Truncated toward zero into the int32 range: values beyond it give its
    // end of that sign, NaN gives 0 (a plain conversion would be undefined).
    static int32_t saturatedInt32(double x);
};
