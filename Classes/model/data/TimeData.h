#pragma once

#include "seams/Singleton.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

// The game's one clock: the server's present time in whole seconds, learnt
// at each login as an offset to the device clock, and the zone's opening
// time. Calendar conversions use the device's local time zone (localtime,
// mktime). Main thread only; getNowTime hands out the C library's shared
// buffer, valid until the next localtime call anywhere.
class TimeData : public Singleton<TimeData> {
    friend Singleton<TimeData>;

public:
    // Seconds since 1970 of the device; the seam tests replace.
    using Clock = std::function<int32_t()>;

    // Null restores the device clock (VLTime::gettimeofdayVela).
    static void setClock(Clock clock);

    // Server time minus device time, set by the login step. 64 bits wide: two
    // 32-bit clocks can lie further apart than a 32-bit difference holds.
    void setOffset(int64_t offset) { serverOffset = offset; }
    // Back to the state before any login: offset and zone opening time 0.
    void clearPlayerState();

    // The device clock in whole seconds; also stored at `stamp` when it is not null.
    static int32_t getLocalTimeStamp(int32_t* stamp);
    // The server's now: device clock plus offset, read afresh on every call.
    int32_t getNowTimeStamp() const;
    // The server's now as local calendar time (the shared buffer).
    struct tm* getNowTime() const;
    // "Y-MM-DD hh:mm:ss" of the server's now.
    std::string getNowTimeString() const;
    // The same format for an absolute stamp; "0" for a negative one.
    std::string getTimeStringByStamp(int32_t stamp) const;
    // A "Y-M-D h:m:s" found in the text, read as standard local time; -1 without one.
    int32_t getTimeStampByDateString(const std::string& text) const;
    // True when the stamp (> 0) falls on the local date of the server's now.
    bool isSameDay(int32_t stamp) const;

    // The opening time of the zone logged into, 0 until a login sets it.
    int32_t m_zoneOpenTime = 0;

private:
    TimeData() = default;

    int64_t serverOffset = 0;
};
