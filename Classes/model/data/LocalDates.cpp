/*
 * Converts Unix times to local calendar fields and answers day questions from them. Every function
 * rests on dateOf, and day counts also on midnightOf; the bool functions that fill an output write
 * it only on success, dateOf's own date aside.
 */
#include "model/data/LocalDates.h"

namespace LocalDates {

bool dateOf(int64_t stamp, struct tm& date)
{
    const time_t time = static_cast<time_t>(stamp);
    return localtime_r(&time, &date) != nullptr;
}

bool sameDay(int64_t a, int64_t b)
{
    struct tm first {};
    struct tm second {};
    return dateOf(a, first) && dateOf(b, second) && first.tm_year == second.tm_year && first.tm_mon == second.tm_mon &&
           first.tm_mday == second.tm_mday;
}

bool midnightOf(int64_t stamp, int64_t& midnight)
{
    struct tm date {};
    if (!dateOf(stamp, date)) {
        return false;
    }
    date.tm_hour = 0;
    date.tm_min = 0;
    date.tm_sec = 0;
    // Lets mktime work out whether daylight saving applies at midnight, since the flag copied from
    // the stamp may differ on a changeover day.
    date.tm_isdst = -1;
    const time_t start = std::mktime(&date);
    if (start == static_cast<time_t>(-1)) {
        return false;
    }
    midnight = start;
    return true;
}

bool hourOf(int64_t stamp, int& hour)
{
    struct tm date {};
    if (!dateOf(stamp, date)) {
        return false;
    }
    hour = date.tm_hour;
    return true;
}

// From 23:59 to 0:01 the next day counts 1. A 23-hour day gives (82800 + 43200) / 86400 = 1, where
// plain division would give 0.
int daysBetween(int64_t from, int64_t to)
{
    int64_t first = 0;
    int64_t last = 0;
    if (!midnightOf(from, first) || !midnightOf(to, last) || last <= first) {
        return 0;
    }
    // Rounded: a day of a daylight-saving change is an hour short or long.
    return static_cast<int>((last - first + 43200) / 86400);
}

bool minuteOfDay(int64_t stamp, int& minutes)
{
    struct tm date {};
    if (!dateOf(stamp, date)) {
        return false;
    }
    minutes = date.tm_hour * 60 + date.tm_min;
    return true;
}

}  // namespace LocalDates
