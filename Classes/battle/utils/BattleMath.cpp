/*
 * Forwards each call to the standard library function of the same name, in a double and a float
 * form, with no checks of its own: a domain error such as the root of a negative number comes back
 * as NaN.
 */
#include "battle/utils/BattleMath.h"

#include <cmath>

namespace battle::math {

double pow(double base, double exponent)
{
    return std::pow(base, exponent);
}

double atan2(double y, double x)
{
    return std::atan2(y, x);
}

double sin(double radians)
{
    return std::sin(radians);
}

double cos(double radians)
{
    return std::cos(radians);
}

double log(double value)
{
    return std::log(value);
}

double sqrt(double value)
{
    return std::sqrt(value);
}

float powf(float base, float exponent)
{
    // Two float arguments pick the float overload, so nothing is widened to double here.
    return std::pow(base, exponent);
}

float atan2f(float y, float x)
{
    return std::atan2(y, x);
}

float sinf(float radians)
{
    return std::sin(radians);
}

float cosf(float radians)
{
    return std::cos(radians);
}

float logf(float value)
{
    return std::log(value);
}

float sqrtf(float value)
{
    return std::sqrt(value);
}

}  // namespace battle::math
