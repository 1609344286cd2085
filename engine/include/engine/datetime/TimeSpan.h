/*
 * Holds a duration as one signed 64-bit tick count, which constructors build from whole units and
 * accessors split back into parts or convert to a fractional total. Arithmetic and comparison work
 * on that count alone, so spans built from different units mix freely.
 */
#pragma once
// A signed length of time in 100-nanosecond ticks.
#include <compare>
#include <cstdint>

namespace engine {

class TimeSpan {
  public:
    // One tick is 100 ns, so 10,000 make a millisecond. The 64-bit type carries into the constants
    // below and the constructors' products: a day is 864,000,000,000 ticks, too many for a 32-bit
    // int.
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    // Parts may be negative or exceed their unit, as they are simply summed: (0, 90, 0) reads back
    // as 1 hour and 30 minutes.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    // A fourth argument changes what the first one means: (1, 2, 3) starts with hours, (1, 2, 3,
    // 0) with days.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                 seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    // From a count of units, rounded to the nearest tick (and held inside the tick range).
    static TimeSpan fromDays(double days);
    static TimeSpan fromHours(double hours);
    static TimeSpan fromMinutes(double minutes);
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMilliseconds(double milliseconds);
    static constexpr TimeSpan zero() { return TimeSpan(); }

    constexpr std::int64_t ticks() const { return _ticks; }
    // Components truncate toward zero: -90 minutes is -1 hour and -30 minutes.
    constexpr int days() const { return int(_ticks / TicksPerDay); }
    // The remainder drops whole days: 25 hours gives 1 here and 1 from days(), while totalHours()
    // gives 25.
    constexpr int hours() const { return int(_ticks / TicksPerHour % 24); }
    constexpr int minutes() const { return int(_ticks / TicksPerMinute % 60); }
    constexpr int seconds() const { return int(_ticks / TicksPerSecond % 60); }
    constexpr int milliseconds() const { return int(_ticks / TicksPerMillisecond % 1000); }

    constexpr double totalDays() const { return double(_ticks) / double(TicksPerDay); }
    constexpr double totalHours() const { return double(_ticks) / double(TicksPerHour); }
    constexpr double totalMinutes() const { return double(_ticks) / double(TicksPerMinute); }
    constexpr double totalSeconds() const { return double(_ticks) / double(TicksPerSecond); }
    constexpr double totalMilliseconds() const { return double(_ticks) / double(TicksPerMillisecond); }

    // Negation, sums and differences are not clamped, so the result must fit in 64 bits.
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) { return _ticks += o._ticks, *this; }
    constexpr TimeSpan& operator-=(TimeSpan o) { return _ticks -= o._ticks, *this; }
    // Defaulting this also supplies ==, and orders negative spans before zero.
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    std::int64_t _ticks = 0;
};

} // namespace engine
