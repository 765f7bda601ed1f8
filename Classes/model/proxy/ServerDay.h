#pragma once

#include "model/data/TimeData.h"

#include <cstdint>

// Whether a stamp of the character record (seconds, 64-bit) lies on the
// local date of the server's now; 0, negative and out-of-range stamps do not.
inline bool isServerToday(int64_t stamp)
{
    return stamp > 0 && stamp <= INT32_MAX && TimeData::getInstance()->isSameDay(static_cast<int32_t>(stamp));
}
