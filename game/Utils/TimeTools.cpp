/*
 * Formats durations and computes the day and week boundaries used to tell whether a reset hour has
 * passed. The duration overloads reduce their input to whole seconds, split it into units and end
 * in the five-argument MakeTimeText. The boundary checks convert both timestamps to the same
 * clock, UTC or local, find the next boundary after the earlier one and compare it with the later
 * one. Conversions to narrower numbers are clamped rather than left to overflow.
 */
#include "Utils/TimeTools.h"

#include <climits>
#include <cmath>

#include "Utils/ConvertJsTime.h"
#include "engine/text/Format.h"

using engine::DateTime;
using engine::DayOfWeek;
using engine::TimeSpan;

std::string TimeTools::MakeTimeText(int day, int hour, int min, int sec, int dispUnit) {
    // The largest unit that is above zero or demanded by dispUnit picks the layout, so the tests
    // run from days down. With dispUnit 2, 75 seconds gives "01:15" and 3600 gives "01:00:00".
    if (day > 0 || dispUnit >= 4) return engine::formatText("{0}d {1:D2}:{2:D2}:{3:D2}", day, hour, min, sec);
    if (hour > 0 || dispUnit >= 3) return engine::formatText("{0:D2}:{1:D2}:{2:D2}", hour, min, sec);
    if (min > 0 || dispUnit >= 2) return engine::formatText("{0:D2}:{1:D2}", min, sec);
    return engine::formatText("00:{0:D2}", sec);
}

std::string TimeTools::MakeTimeText(std::int64_t totalSeconds, int dispUnit) {
    std::int64_t s = totalSeconds < 0 ? 0 : totalSeconds;
    if (s < 60) return MakeTimeText(0, 0, 0, int(s), dispUnit);
    if (s < 3600) return MakeTimeText(0, 0, int(s / 60), int(s % 60), dispUnit);
    // For 90000 seconds this passes 1 day, 1 hour, 0 minutes and 0 seconds, which reads "1d
    // 01:00:00".
    if (s >= 86400)
        return MakeTimeText(int(s / 86400), int(s / 3600 % 24), int(s / 60 % 60), int(s % 60), dispUnit);
    return MakeTimeText(0, int(s / 3600), int(s / 60 % 60), int(s % 60), dispUnit);
}

std::string TimeTools::MakeTimeText(TimeSpan timeSpan, int dispUnit) {
    // The division drops any part of a second.
    return MakeTimeText(timeSpan.ticks() / TimeSpan::TicksPerSecond, dispUnit);
}

std::string TimeTools::MakeTimeHMS(int hour, int min, int sec) {
    // Going through total seconds carries oversized units: 0, 90, 0 reads "01:30:00". The sum is
    // made in 64 bits so large hours do not overflow.
    return MakeTimeText(std::int64_t(hour) * 3600 + std::int64_t(min) * 60 + sec, 0);
}

std::string TimeTools::MakeSecText(float sec) {
    // Cutting the shortest decimal text keeps 0.29 as "0.29"; float arithmetic would give 0.28.
    std::string text = engine::shortestFloatText(std::fabs(sec));
    std::string sign = sec < 0 && text != "0" ? "-" : "";
    std::int64_t whole = 0;
    int hundredths = 0;
    // Exponent text has no plain digits to cut, so the whole part comes from the number itself and
    // the hundredths stay 0. The limit keeps the cast inside the 64-bit range.
    if (text.find('E') != std::string::npos) {
        double magnitude = std::fabs(double(sec));
        whole = magnitude >= 9.2e18 ? INT64_MAX : std::int64_t(magnitude);
    } else {
        std::size_t point = text.find('.');
        whole = std::strtoll(text.substr(0, point).c_str(), nullptr, 10);
        if (point != std::string::npos) {
            std::string fraction = text.substr(point + 1, 2);
            // A single decimal is padded on the right, so "3.5" gives 50 hundredths, not 5.
            fraction.resize(2, '0');
            hundredths = std::stoi(fraction);
        }
    }
    // A value cut down to zero loses its minus: -0.001 reads "0.00".
    if (whole == 0 && hundredths == 0) sign.clear();
    return sign + engine::formatText("{0}.{1:D2}", whole, hundredths);
}

std::string TimeTools::ToText(DateTime dt, int dispUnit) {
    return MakeTimeText(dt.day(), dt.hour(), dt.minute(), dt.second(), dispUnit);
}

std::string TimeTools::ToText(TimeSpan ts, int dispUnit) {
    return MakeTimeText(ts.days(), ts.hours(), ts.minutes(), ts.seconds(), dispUnit);
}

std::int64_t TimeTools::SecToMillis(double sec) {
    double ms = sec * 1000.0;
    if (std::isnan(ms)) return 0;
    // The limits sit just inside the 64-bit range because casting a double outside it is
    // undefined. NaN passes neither comparison and so is handled before them.
    if (ms >= 9.2e18) return INT64_MAX;
    if (ms <= -9.2e18) return INT64_MIN;
    return std::int64_t(ms);
}

int TimeTools::ToSec(std::int64_t milliseconds) {
    std::int64_t seconds = milliseconds / 1000;
    if (seconds >= INT_MAX) return INT_MAX;
    if (seconds <= INT_MIN) return INT_MIN;
    return int(seconds);
}

DateTime TimeTools::GetNextMidnight(DateTime bt) {
    return bt.date().addDays(1);
}

DateTime TimeTools::GetDayOfWeek(DateTime dt, DayOfWeek dayOfWeek) {
    // The difference may be negative: from Wednesday to Sunday it is -3, which goes back to the
    // Sunday that began the week.
    return dt.addDays(int(dayOfWeek) - int(dt.dayOfWeek()));
}

DateTime TimeTools::GetLastTime(DateTime now, int hour, int min, int sec) {
    TimeSpan at(hour, min, sec);
    DateTime today = now.date() + at;
    // A time equal to now counts as already reached and stays today; GetNextTime moves on to
    // tomorrow in that case, so the two never return the same moment.
    return at > now.timeOfDay() ? today.addDays(-1) : today;
}

DateTime TimeTools::GetNextTime(DateTime now, int hour, int min, int sec) {
    TimeSpan at(hour, min, sec);
    DateTime today = now.date() + at;
    return at <= now.timeOfDay() ? today.addDays(1) : today;
}

DateTime TimeTools::GetNextWeek(DateTime now, DayOfWeek dayOfWeek, int hour, int min, int sec) {
    // Both spans count from Sunday 00:00, so one comparison covers day and time. On Wednesday
    // 10:00 a target of Monday 09:00 is 1 day 9 hours against 3 days 10 hours, and the result is
    // next week's Monday.
    TimeSpan target = TimeSpan(int(dayOfWeek), hour, min, sec);
    TimeSpan current = TimeSpan(int(now.dayOfWeek()), 0, 0, 0) + now.timeOfDay();
    DateTime weekStart = now.date().addDays(-int(now.dayOfWeek()));
    DateTime thisWeek = weekStart + target;
    return target <= current ? thisWeek.addDays(7) : thisWeek;
}

bool TimeTools::IsNextUTCTime(std::int64_t beforeTs, std::int64_t nowTs, int utcHour) {
    DateTime next = GetNextTime(ConvertJsTime::ToDateTime(beforeTs), utcHour, 0, 0);
    // The comparison is strict, so at the exact boundary the answer is still false.
    return next < ConvertJsTime::ToDateTime(nowTs);
}

bool TimeTools::IsNextLocalTime(std::int64_t beforeTs, std::int64_t nowTs, int hour) {
    // Both timestamps are converted to local time so that hour is read on the local clock.
    DateTime next = GetNextTime(ConvertJsTime::ToLocalTime(beforeTs), hour, 0, 0);
    return next < ConvertJsTime::ToLocalTime(nowTs);
}

bool TimeTools::IsNextWeekUTC(std::int64_t beforeTs, std::int64_t nowTs, DayOfWeek day, int utcHour) {
    DateTime next = GetNextWeek(ConvertJsTime::ToDateTime(beforeTs), day, utcHour, 0, 0);
    return next < ConvertJsTime::ToDateTime(nowTs);
}

bool TimeTools::IsNextWeekLocal(std::int64_t beforeTs, std::int64_t nowTs, DayOfWeek day, int hour) {
    DateTime next = GetNextWeek(ConvertJsTime::ToLocalTime(beforeTs), day, hour, 0, 0);
    return next < ConvertJsTime::ToLocalTime(nowTs);
}

std::array<int, 6> TimeTools::ToArray(DateTime dt) {
    return {dt.year(), dt.month(), dt.day(), dt.hour(), dt.minute(), dt.second()};
}

DateTime TimeTools::CreateDateTime(std::span<const int> dtArr, engine::DateTimeKind kind) {
    // Entries past the sixth are ignored. A list that stops before the day leaves it 0, which is
    // no date.
    int parts[6] = {};
    for (std::size_t i = 0; i < 6 && i < dtArr.size(); ++i)
        parts[i] = dtArr[i];
    return DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], kind);
}
