/*
 * Turns doubles into whole figures, by rounding or by clamped truncation.
 */
#include "utils/MathUtils.h"

#include <cmath>

double MathUtils::round(double x)
{
    return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

int32_t MathUtils::saturatedInt32(double x)
{
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(x)) {
        return 0;
    }
    if (x >= static_cast<double>(INT32_MAX)) {
        return INT32_MAX;
    }
    return x <= static_cast<double>(INT32_MIN) ? INT32_MIN : static_cast<int32_t>(x);
}
