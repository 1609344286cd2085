#pragma once
// Calendar date-times in 100-nanosecond ticks since 0001-01-01 00:00, years 1 to 9999,
// proleptic Gregorian. A date-time carries a kind: UTC, local (wall clock of the device's
// time zone) or unspecified (a wall clock with no zone; conversions read it as UTC going to
// local and as local going to UTC). Comparison and subtraction look at the ticks only.
//
// Text form: ISO 8601, "2024-05-01T03:04:05.1234567Z" for UTC, "...+09:00" for local, no
// suffix for unspecified. Nothing here throws: arithmetic stays inside the range and
// invalid parts give the earliest date-time.
#include <climits>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/datetime/TimeSpan.h"

namespace engine {

enum class DateTimeKind : std::int32_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : std::int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
  public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks < 0          ? 0
                 : ticks > MaxTicks ? MaxTicks
                                    : ticks),
          _kind(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static bool isValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);
    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    static DateTime utcNow();
    static DateTime now();   // local
    static DateTime today(); // local, at 00:00
    static DateTime minValue() { return DateTime(); }
    static DateTime maxValue() { return DateTime(MaxTicks); }

    std::int64_t ticks() const { return _ticks; }
    DateTimeKind kind() const { return _kind; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return int(_ticks / TimeSpan::TicksPerHour % 24); }
    int minute() const { return int(_ticks / TimeSpan::TicksPerMinute % 60); }
    int second() const { return int(_ticks / TimeSpan::TicksPerSecond % 60); }
    int millisecond() const { return int(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    DayOfWeek dayOfWeek() const { return DayOfWeek((_ticks / TimeSpan::TicksPerDay + 1) % 7); }
    int dayOfYear() const;
    DateTime date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan timeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    DateTime add(TimeSpan span) const { return addTicks(span.ticks()); }
    DateTime addTicks(std::int64_t ticks) const;
    DateTime addMilliseconds(double ms) const { return add(TimeSpan::fromMilliseconds(ms)); }
    DateTime addSeconds(double s) const { return add(TimeSpan::fromSeconds(s)); }
    DateTime addMinutes(double m) const { return add(TimeSpan::fromMinutes(m)); }
    DateTime addHours(double h) const { return add(TimeSpan::fromHours(h)); }
    DateTime addDays(double d) const { return add(TimeSpan::fromDays(d)); }
    // The day of month is held to the target month's length (Jan 31 + 1 month = Feb 28/29).
    DateTime addMonths(int months) const;
    DateTime addYears(int years) const { return addMonths(years * 12); }

    DateTime withKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }
    // A local date-time made from a moment (read with an offset, or converted from UTC) keeps
    // its offset: inside the hour a clock set back repeats, the wall clock alone cannot tell
    // which of the two moments it was. Arithmetic gives a plain local wall-clock time again.
    std::optional<TimeSpan> knownUtcOffset() const;
    DateTime toLocalTime() const;
    DateTime toUniversalTime() const;

    // ISO 8601 with trailing zero fraction digits dropped ("2024-05-01T03:04:05Z").
    std::string toIsoString() const;
    // ISO 8601 with all seven fraction digits ("2024-05-01T03:04:05.0000000Z").
    std::string toRoundTripString() const;
    // Reads "yyyy-MM-ddTHH:mm:ss[.fffffff][Z|+hh:mm|-hh:mm|+hhmm|+hh]". "Z" gives UTC; an
    // offset gives the same moment in local time; no suffix gives the unspecified kind.
    static std::optional<DateTime> parseIso(std::string_view text);

    DateTime operator+(TimeSpan span) const { return add(span); }
    DateTime operator-(TimeSpan span) const { return addTicks(-span.ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
    std::strong_ordering operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }

  private:
    static constexpr std::int32_t kNoOffset = INT32_MIN;
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
    std::int32_t _offsetMinutes = kNoOffset; // local kind only
};

// The local time zone's offset from UTC at a moment given in UTC, and for a wall-clock
// time given in local time.
TimeSpan localUtcOffsetAtUtc(DateTime utc);
TimeSpan localUtcOffsetAtLocal(DateTime local);

// Replaces the device's time zone by a fixed offset (tests, tools); nullopt restores it.
void setLocalUtcOffsetOverride(std::optional<TimeSpan> offset);
std::optional<TimeSpan> localUtcOffsetOverride();

// Holds a fixed local offset for its lifetime.
class ScopedLocalUtcOffset {
  public:
    explicit ScopedLocalUtcOffset(TimeSpan offset);
    ~ScopedLocalUtcOffset();
    ScopedLocalUtcOffset(const ScopedLocalUtcOffset&) = delete;
    ScopedLocalUtcOffset& operator=(const ScopedLocalUtcOffset&) = delete;

  private:
    std::optional<TimeSpan> _previous;
};

} // namespace engine
