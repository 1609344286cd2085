/*
 * Builds time spans from fractional counts of days down to milliseconds, rounding to the nearest
 * tick and saturating at the int64 limits.
 */
#include "engine/datetime/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {
TimeSpan fromUnits(double count, std::int64_t ticksPerUnit) {
    double ticks = std::round(count * double(ticksPerUnit));
    // Exactly 2^63, one above the largest int64. Casting a double outside the range is undefined,
    // so NaN becomes zero and infinities or huge counts stop at the limits.
    const double limit = std::ldexp(1.0, 63);
    if (std::isnan(ticks)) return TimeSpan();
    if (ticks >= limit) return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (ticks <= -limit) return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(ticks));
}
} // namespace

TimeSpan TimeSpan::fromDays(double days) {
    return fromUnits(days, TicksPerDay);
}
TimeSpan TimeSpan::fromHours(double hours) {
    return fromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::fromMinutes(double minutes) {
    return fromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::fromSeconds(double seconds) {
    return fromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::fromMilliseconds(double milliseconds) {
    return fromUnits(milliseconds, TicksPerMillisecond);
}

} // namespace engine
