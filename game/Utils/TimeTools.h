#pragma once
// Durations, day and week boundaries, and the countdown text every timer shows.
// Timestamps (long) are milliseconds since 1970-01-01 UTC, as ConvertJsTime counts them.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/datetime/DateTime.h"

class TimeTools {
  public:
    static constexpr int UTC_MIDNIGHT_KR = 15; // the UTC hour at which the day turns in Korea
    static constexpr std::int64_t ONE_SEC_MIL = 1000;
    static constexpr std::int64_t ONE_MIN_MIL = 60 * ONE_SEC_MIL;
    static constexpr std::int64_t ONE_HOUR_MIL = 60 * ONE_MIN_MIL;
    static constexpr std::int64_t ONE_DAY_MIL = 24 * ONE_HOUR_MIL;

    // dispUnit is the smallest set of units always shown: 2 and below show minutes and
    // seconds ("01:15"), 3 adds hours ("00:01:15"), 4 and above add days ("0d 00:01:15").
    static std::string MakeTimeText(int day, int hour, int min, int sec, int dispUnit);
    // A negative total shows as zero: a countdown that has run out reads 00:00.
    static std::string MakeTimeText(std::int64_t totalSeconds, int dispUnit);
    static std::string MakeTimeText(engine::TimeSpan timeSpan, int dispUnit);
    static std::string MakeTimeHMS(int hour, int min, int sec);
    // "3.45" for 3.456: whole seconds, then the hundredths cut after two digits.
    static std::string MakeSecText(float sec);
    static std::string ToText(engine::DateTime dt, int dispUnit);
    static std::string ToText(engine::TimeSpan ts, int dispUnit);

    static std::int64_t SecToMillis(double sec);
    static double MillisToSec(std::int64_t milisec) { return double(milisec) / 1000.0; }
    // Whole seconds, held inside the int range.
    static int ToSec(std::int64_t milliseconds);

    static engine::TimeSpan GetRemained(engine::DateTime target, engine::DateTime now) {
        return target - now;
    }
    static std::int64_t GetRemained(std::int64_t target, std::int64_t now) { return target - now; }
    static engine::TimeSpan GetElapsed(engine::DateTime start, engine::DateTime now) { return now - start; }
    static std::int64_t GetElapsed(std::int64_t start, std::int64_t now) { return now - start; }

    static engine::DateTime GetLastMidnight(engine::DateTime bt) { return bt.date(); }
    static engine::DateTime GetNextMidnight(engine::DateTime bt);
    // dt moved to dayOfWeek of the same Sunday-first week, time of day kept.
    static engine::DateTime GetDayOfWeek(engine::DateTime dt, engine::DayOfWeek dayOfWeek);
    // Today at hour:min:sec, or yesterday when that is later than now's time of day.
    static engine::DateTime GetLastTime(engine::DateTime now, int hour, int min, int sec);
    // Today at hour:min:sec, or tomorrow when that is not later than now's time of day.
    static engine::DateTime GetNextTime(engine::DateTime now, int hour, int min, int sec);
    // This week's dayOfWeek at hour:min:sec, or next week's when that is not later than now.
    static engine::DateTime GetNextWeek(engine::DateTime now, engine::DayOfWeek dayOfWeek, int hour, int min,
                                        int sec);

    // Whether the first hour:00 after beforeTs lies before nowTs.
    static bool IsNextUTCTime(std::int64_t beforeTs, std::int64_t nowTs, int utcHour);
    static bool IsNextLocalTime(std::int64_t beforeTs, std::int64_t nowTs, int hour);
    static bool IsNextWeekUTC(std::int64_t beforeTs, std::int64_t nowTs, engine::DayOfWeek day, int utcHour);
    static bool IsNextWeekLocal(std::int64_t beforeTs, std::int64_t nowTs, engine::DayOfWeek day, int hour);
    static bool IsInTime(std::int64_t now, std::int64_t start, std::int64_t period) {
        return start <= now && now <= start + period;
    }

    // [year, month, day, hour, minute, second]
    static std::array<int, 6> ToArray(engine::DateTime dt);
    // Missing trailing parts count as 0; parts that make no date give the earliest date-time.
    static engine::DateTime CreateDateTime(std::span<const int> dtArr, engine::DateTimeKind kind);
};
