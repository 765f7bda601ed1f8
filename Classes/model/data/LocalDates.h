#pragma once

#include <cstdint>
#include <ctime>

// Calendar questions about Unix times in the device's local time zone, as
// the activity rules ask them: whole dates (year, month and day) are
// compared, never the day of the month alone. Each answers false when a
// time cannot be turned into a date. Thread-safe (localtime_r).
namespace LocalDates {

bool dateOf(int64_t stamp, struct tm& date);
// Whether both fall on the same local date.
bool sameDay(int64_t a, int64_t b);
// Local midnight (0:00:00) that starts the day of `stamp`.
bool midnightOf(int64_t stamp, int64_t& midnight);
// The local hour (0 to 23) and the minutes since midnight of `stamp`.
bool hourOf(int64_t stamp, int& hour);
// The midnights passed from `from` to `to`: 0 on the same date and when `to` lies before.
int daysBetween(int64_t from, int64_t to);
bool minuteOfDay(int64_t stamp, int& minutes);

}  // namespace LocalDates
