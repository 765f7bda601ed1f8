#include "support/VLEngineRandom.h"

#include <algorithm>
#include <random>

namespace vela {

float vlEngineRandom01()
{
    static std::minstd_rand generator(std::random_device{}());
    // minstd_rand yields 1 to 2147483646.
    const double r = static_cast<double>(generator() - 1) / 2147483646.0;
    // Rounding to float must not reach 1.
    return std::min(static_cast<float>(r), 0x1.fffffep-1f);
}

}  // namespace vela
