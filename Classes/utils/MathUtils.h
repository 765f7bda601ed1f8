#pragma once

// Rounding as the game's figures use it.
class MathUtils {
public:
    // The nearest integer, halves away from zero.
    static double round(double x);
};
