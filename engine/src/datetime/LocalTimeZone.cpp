// The one place that asks the C library about the device's time zone.
#include <algorithm>
#include <ctime>
#include <limits>

#include "engine/datetime/DateTime.h"

namespace engine {
namespace {

std::optional<TimeSpan> g_override;

// Seconds since 1970 for a tick count, held to what time_t can carry on this platform.
std::time_t toTimeT(std::int64_t ticks) {
    std::int64_t seconds = (ticks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if constexpr (sizeof(std::time_t) < 8) {
        seconds = std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
    }
    return static_cast<std::time_t>(seconds);
}

TimeSpan offsetAtUtcTicks(std::int64_t utcTicks) {
    if (g_override) return *g_override;
    std::time_t t = toTimeT(utcTicks);
    std::tm local{};
    if (!localtime_r(&t, &local)) return TimeSpan();
    // Reading the local fields back as if they were UTC gives the offset.
    std::time_t asUtc = timegm(&local);
    return TimeSpan(std::int64_t(asUtc - t) * TimeSpan::TicksPerSecond);
}

} // namespace

TimeSpan localUtcOffsetAtUtc(DateTime utc) {
    return offsetAtUtcTicks(utc.ticks());
}

TimeSpan localUtcOffsetAtLocal(DateTime local) {
    // Two steps settle on the offset in force at that wall-clock time, also around a change.
    TimeSpan guess = offsetAtUtcTicks(local.ticks());
    return offsetAtUtcTicks(local.ticks() - guess.ticks());
}

void setLocalUtcOffsetOverride(std::optional<TimeSpan> offset) {
    g_override = offset;
}

std::optional<TimeSpan> localUtcOffsetOverride() {
    return g_override;
}

ScopedLocalUtcOffset::ScopedLocalUtcOffset(TimeSpan offset) : _previous(g_override) {
    g_override = offset;
}

ScopedLocalUtcOffset::~ScopedLocalUtcOffset() {
    g_override = _previous;
}

} // namespace engine
