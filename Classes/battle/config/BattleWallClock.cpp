/*
 * Reads the system clock and cuts its time to whole milliseconds.
 */
#include "battle/config/BattleWallClock.h"

#include <chrono>

int64_t battleWallClockMillis()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}
