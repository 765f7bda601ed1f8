#include "model/data/TimeData.h"

#include "manager/TimerManager.h"
#include "platform/VLTime.h"

#include <cstdio>

namespace {

TimeData::Clock& clockSeam()
{
    static TimeData::Clock clock;
    return clock;
}

std::string formatCalendar(const struct tm& calendar)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", calendar.tm_year + 1900, calendar.tm_mon + 1,
                  calendar.tm_mday, calendar.tm_hour, calendar.tm_min, calendar.tm_sec);
    return text;
}

struct tm* localCalendar(int32_t stamp)
{
    const time_t value = stamp;
    return std::localtime(&value);
}

}  // namespace

void TimeData::setClock(Clock clock)
{
    clockSeam() = std::move(clock);
}

void TimeData::clearPlayerState()
{
    serverOffset = 0;
    m_zoneOpenTime = 0;
}

int32_t TimeData::getLocalTimeStamp(int32_t* stamp)
{
    int32_t seconds;
    if (clockSeam()) {
        seconds = clockSeam()();
    } else {
        vela::vl_timeval now{};
        vela::VLTime::gettimeofdayVela(&now, nullptr);
        seconds = now.tv_sec;
    }
    if (stamp) {
        *stamp = seconds;
    }
    return seconds;
}

int32_t TimeData::getNowTimeStamp() const
{
    return static_cast<int32_t>(static_cast<int64_t>(getLocalTimeStamp(nullptr)) + serverOffset);
}

struct tm* TimeData::getNowTime() const
{
    return localCalendar(getNowTimeStamp());
}

std::string TimeData::getNowTimeString() const
{
    return formatCalendar(*getNowTime());
}

std::string TimeData::getTimeStringByStamp(int32_t stamp) const
{
    if (stamp < 0) {
        return "0";
    }
    return formatCalendar(*localCalendar(stamp));
}

int32_t TimeData::getTimeStampByDateString(const std::string& text) const
{
    struct tm calendar = TimerManager::parseDateString(text);
    const time_t stamp = std::mktime(&calendar);
    if (stamp < INT32_MIN || stamp > INT32_MAX) {
        return -1;
    }
    return static_cast<int32_t>(stamp);
}

bool TimeData::isSameDay(int32_t stamp) const
{
    if (stamp <= 0) {
        return false;
    }
    const struct tm given = *localCalendar(stamp);
    const struct tm* now = getNowTime();
    return given.tm_year == now->tm_year && given.tm_mon == now->tm_mon && given.tm_mday == now->tm_mday;
}
