#pragma once

#include <climits>
#include <cstdlib>

namespace vela {
namespace extension {

// Number texts of the binary export. A text that is no number reads as 0;
// one beyond the range of an int is clamped to it instead of wrapping.
inline int binaryInt(const char* text)
{
    if (!text) {
        return 0;
    }
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

inline float binaryFloat(const char* text)
{
    return text ? std::strtof(text, nullptr) : 0.0f;
}

}  // namespace extension
}  // namespace vela
