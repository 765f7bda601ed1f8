#include "utils/MathUtils.h"

#include <cmath>

double MathUtils::round(double x)
{
    return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}
