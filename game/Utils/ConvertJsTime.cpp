/*
 * Both directions work in ticks: a date is measured from the epoch of its own kind and rounded to
 * milliseconds, while a timestamp is scaled to ticks and added to the epoch of the requested kind.
 */
#include "Utils/ConvertJsTime.h"

#include <algorithm>

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {
std::int64_t roundTicksToMillis(std::int64_t ticks) {
    std::int64_t ms = ticks / TimeSpan::TicksPerMillisecond;
    std::int64_t rest = ticks % TimeSpan::TicksPerMillisecond;
    std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
    int direction = rest < 0 ? -1 : 1;
    // Division truncates towards zero, so the step goes away from zero, and on an exact half only
    // when ms is odd: 2.5 stays 2, 3.5 becomes 4, -1.5 becomes -2.
    if (twice > TimeSpan::TicksPerMillisecond || (twice == TimeSpan::TicksPerMillisecond && ms % 2 != 0))
        ms += direction;
    return ms;
}

std::int64_t millisToTicks(std::int64_t ms) {
    // Beyond this a span leaves every date-time's range anyway.
    constexpr std::int64_t limit = INT64_MAX / TimeSpan::TicksPerMillisecond;
    // Clamping first keeps the multiplication from overflowing.
    return std::clamp(ms, -limit, limit) * TimeSpan::TicksPerMillisecond;
}
} // namespace

DateTime ConvertJsTime::MakeEpoch(DateTimeKind kind) {
    return kind == DateTimeKind::Local ? unixEpoch.toLocalTime() : unixEpoch;
}

std::int64_t ConvertJsTime::Convert(DateTime from) {
    return roundTicksToMillis((from - MakeEpoch(from.kind())).ticks());
}

std::int64_t ConvertJsTime::Convert(TimeSpan from) {
    return roundTicksToMillis(from.ticks());
}

DateTime ConvertJsTime::Convert(std::int64_t from, DateTimeKind kind) {
    return MakeEpoch(kind).addTicks(millisToTicks(from));
}

TimeSpan ConvertJsTime::ToTimeSpan(std::int64_t jsTimeSpan) {
    return TimeSpan(millisToTicks(jsTimeSpan));
}
