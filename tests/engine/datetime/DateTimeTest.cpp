/*
 * Pins down the calendar arithmetic, range limits, ISO text and zone conversion of DateTime and
 * TimeSpan. Values are counted in ticks of 100 ns from 0001-01-01 and carry a kind (Utc, Local or
 * Unspecified) that decides the text suffix and the direction of conversion. Tests that involve
 * local time first fix the zone, either with a constant offset through ScopedLocalUtcOffset or by
 * setting TZ for the C library, so results don't depend on the machine. Equality and subtraction
 * look at ticks and not at the kind, which is why kinds are checked separately.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/datetime/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {
// Points the C library at a POSIX zone rule for one test, so no zone database is needed.
class ScopedTz {
  public:
    explicit ScopedTz(const char* rule) {
        // Copied into a string because the pointer from getenv may not stay valid after setenv.
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", rule, 1);
        // setenv only changes the environment; tzset makes the C library read the new rule.
        tzset();
    }
    ~ScopedTz() {
        if (_old.empty())
            unsetenv("TZ");
        else
            setenv("TZ", _old.c_str(), 1);
        tzset();
    }

  private:
    std::string _old;
};

const TimeSpan kSeoul(9, 0, 0);
} // namespace

TEST(DateTime, CalendarPartsAndWeekdays) {
    DateTime dt(2024, 2, 29, 13, 45, 30, 123, DateTimeKind::Utc);
    EXPECT_EQ(dt.year(), 2024);
    EXPECT_EQ(dt.month(), 2);
    EXPECT_EQ(dt.day(), 29);
    EXPECT_EQ(dt.hour(), 13);
    EXPECT_EQ(dt.minute(), 45);
    EXPECT_EQ(dt.second(), 30);
    EXPECT_EQ(dt.millisecond(), 123);
    // Leap year: 31 days of January plus 29 of February.
    EXPECT_EQ(dt.dayOfYear(), 60);
    EXPECT_EQ(dt.kind(), DateTimeKind::Utc);
    EXPECT_EQ(dt.date(), DateTime(2024, 2, 29));
    EXPECT_EQ(dt.timeOfDay(), TimeSpan(0, 13, 45, 30, 123));

    EXPECT_EQ(DateTime(1, 1, 1).dayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2026, 12, 23).dayOfWeek(), DayOfWeek::Wednesday);
    EXPECT_EQ(DateTime(2000, 1, 2).dayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::UnixEpochTicks);
    // A millisecond is 10,000 ticks, so 9,999 more after .999 reach the last tick of year 9999.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).ticks() + 9999, DateTime::MaxTicks);
}

TEST(DateTime, DaysRoundTripThroughTheCalendar) {
    // 3,652,059 is the number of days in years 1 to 9999. The step of 997 keeps the loop short
    // while landing on varied months and days.
    for (std::int64_t days = 0; days < 3'652'059; days += 997) {
        DateTime dt(days * TimeSpan::TicksPerDay);
        ASSERT_EQ(DateTime(dt.year(), dt.month(), dt.day()).ticks(), dt.ticks()) << days;
    }
    // Century years are leap years only when divisible by 400, so 1900 is not and 2000 is.
    EXPECT_EQ(DateTime::daysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::daysInMonth(2000, 2), 29);
}

TEST(DateTime, InvalidPartsGiveTheEarliestDateTime) {
    EXPECT_EQ(DateTime(2023, 2, 29).ticks(), 0);
    EXPECT_EQ(DateTime(2024, 13, 1).ticks(), 0);
    EXPECT_EQ(DateTime(2024, 1, 1, 24, 0, 0).ticks(), 0);
    // Invalid parts reset the ticks to 0 but the requested kind is kept.
    EXPECT_EQ(DateTime(0, 1, 1, 0, 0, 0, DateTimeKind::Utc).kind(), DateTimeKind::Utc);
}

TEST(DateTime, ArithmeticStaysInRange) {
    DateTime jan31(2024, 1, 31, 10, 0, 0);
    // The day is clamped to the length of the target month: January 31 becomes February 29 in
    // 2024, February 28 in 2025 and November 30 in 2023.
    EXPECT_EQ(jan31.addMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(jan31.addMonths(13), DateTime(2025, 2, 28, 10, 0, 0));
    EXPECT_EQ(jan31.addMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    // Results outside years 1 to 9999 stop at the nearest limit instead of wrapping or failing.
    EXPECT_EQ(jan31.addYears(-5000), DateTime::minValue());
    EXPECT_EQ(jan31.addYears(9000), DateTime::maxValue());
    EXPECT_EQ(jan31.addDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    EXPECT_EQ(jan31.addSeconds(-1e30), DateTime::minValue());
    // A plain 64-bit sum would overflow here, so the limit has to be applied without computing it.
    EXPECT_EQ(DateTime::maxValue().addTicks(INT64_MAX), DateTime::maxValue());
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), TimeSpan(2, 0, 0, 0));
    EXPECT_EQ((jan31 + TimeSpan(1, 0, 0)).kind(), DateTimeKind::Unspecified);
}

TEST(TimeSpan, ComponentsTruncateTowardZero) {
    // Each part carries the sign of the whole span, so -(1 day 2:30:15.250) reads as -1, -2, -30,
    // -15, -250 rather than as -2 days plus a positive remainder.
    TimeSpan span = -TimeSpan(1, 2, 30, 15, 250);
    EXPECT_EQ(span.days(), -1);
    EXPECT_EQ(span.hours(), -2);
    EXPECT_EQ(span.minutes(), -30);
    EXPECT_EQ(span.seconds(), -15);
    EXPECT_EQ(span.milliseconds(), -250);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30, 0).totalHours(), 1.5);
    // 1.23456789 s is 12,345,678.9 ticks, which rounds to the nearest tick; values too large for
    // 64 bits saturate.
    EXPECT_EQ(TimeSpan::fromSeconds(1.23456789).ticks(), 12'345'679);
    EXPECT_EQ(TimeSpan::fromMilliseconds(1e300).ticks(), INT64_MAX);
}

TEST(DateTime, WritesIsoTextForEachKind) {
    engine::ScopedLocalUtcOffset zone(kSeoul);
    // Ticks below one second: 1,234,567 of 10,000,000 print as .1234567.
    const std::int64_t fraction = 1'234'567;
    struct Case {
        DateTime dt;
        const char* iso;
        const char* roundTrip;
    } cases[] = {
        {DateTime(DateTime(2024, 5, 1, 3, 4, 5).ticks() + fraction, DateTimeKind::Utc),
         "2024-05-01T03:04:05.1234567Z", "2024-05-01T03:04:05.1234567Z"},
        {DateTime(2024, 5, 1, 3, 4, 5, DateTimeKind::Utc), "2024-05-01T03:04:05Z",
         "2024-05-01T03:04:05.0000000Z"},
        {DateTime(2024, 5, 1, 3, 4, 5, 500, DateTimeKind::Utc), "2024-05-01T03:04:05.5Z",
         "2024-05-01T03:04:05.5000000Z"},
        {DateTime(2024, 5, 1, 3, 4, 5, 120), "2024-05-01T03:04:05.12", "2024-05-01T03:04:05.1200000"},
        {DateTime(2024, 5, 1, 3, 4, 5, DateTimeKind::Local), "2024-05-01T03:04:05+09:00",
         "2024-05-01T03:04:05.0000000+09:00"},
        {DateTime(1, 1, 1), "0001-01-01T00:00:00", "0001-01-01T00:00:00.0000000"},
    };
    // toIsoString drops trailing zeros, and the whole fraction when it is zero, while
    // toRoundTripString writes seven digits in every case.
    for (const auto& c : cases) {
        EXPECT_EQ(c.dt.toIsoString(), c.iso);
        EXPECT_EQ(c.dt.toRoundTripString(), c.roundTrip);
    }
    // Takes over from the +09:00 override. The half hour checks that the sign is written once, in
    // front of the hours.
    engine::ScopedLocalUtcOffset west(-TimeSpan(5, 30, 0));
    EXPECT_EQ(DateTime(2024, 5, 1, 0, 0, 0, DateTimeKind::Local).toIsoString(), "2024-05-01T00:00:00-05:30");
}

TEST(DateTime, ReadsIsoTextKeepingTheKind) {
    engine::ScopedLocalUtcOffset zone(kSeoul);
    struct Case {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"2024-05-01T03:04:05Z", DateTime(2024, 5, 1, 3, 4, 5, DateTimeKind::Utc)},
        {"2024-05-01T03:04:05.5Z", DateTime(2024, 5, 1, 3, 4, 5, 500, DateTimeKind::Utc)},
        {"2024-05-01T03:04:05.1234567Z",
         DateTime(DateTime(2024, 5, 1, 3, 4, 5).ticks() + 1'234'567, DateTimeKind::Utc)},
        {"2024-05-01T03:04:05.123456789Z",
         DateTime(DateTime(2024, 5, 1, 3, 4, 5).ticks() + 1'234'567, DateTimeKind::Utc)},
        {"2024-05-01T03:04:05", DateTime(2024, 5, 1, 3, 4, 5)},
        {"2024-05-01T03:04:05+09:00", DateTime(2024, 5, 1, 3, 4, 5, DateTimeKind::Local)},
        {"2024-05-01T03:04:05+0900", DateTime(2024, 5, 1, 3, 4, 5, DateTimeKind::Local)},
        {"2024-05-01T03:04:05+09", DateTime(2024, 5, 1, 3, 4, 5, DateTimeKind::Local)},
        // Another zone's offset gives the same moment on this device's clock.
        {"2024-05-01T03:04:05.25+00:00", DateTime(2024, 5, 1, 12, 4, 5, 250, DateTimeKind::Local)},
        {"2024-05-01T03:04:05-05:30", DateTime(2024, 5, 1, 17, 34, 5, DateTimeKind::Local)},
    };
    // Digits past the seventh are cut, not rounded: .123456789 gives 1,234,567 ticks. An explicit
    // offset yields Local, shifted to the zone in force: 03:04:05-05:30 is 08:34:05 UTC, hence
    // 17:34:05 at +09:00.
    for (const auto& c : cases) {
        auto parsed = DateTime::parseIso(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ticks(), c.expected.ticks()) << c.text;
        EXPECT_EQ(parsed->kind(), c.expected.kind()) << c.text;
    }
}

TEST(DateTime, RejectsMalformedIsoText) {
    // Besides broken syntax, this covers well-formed text with impossible values: February 30,
    // hour 24, an offset of 15 hours, and a moment that falls before year 1 once its offset is
    // taken off.
    for (const char* text : {"", "2024-05-01", "2024-05-01T03:04", "2024-05-01 03:04:05",
                             "2024-13-01T00:00:00Z", "2024-02-30T00:00:00", "2024-05-01T24:00:00",
                             "2024-05-01T03:04:05.", "2024-05-01T03:04:05Zx", "2024-05-01T03:04:05+9",
                             "2024-05-01T03:04:05+15:00", "0001-01-01T00:00:00+01:00", "24-05-01T03:04:05Z"})
        EXPECT_FALSE(DateTime::parseIso(text)) << text;
}

TEST(DateTime, IsoTextRoundTripsEveryKind) {
    engine::ScopedLocalUtcOffset zone(-TimeSpan(3, 0, 0));
    // The extra 1,000,007 ticks print as .1000007, so zeros inside the fraction must survive the
    // trimming of trailing ones.
    std::int64_t ticks = DateTime(2031, 7, 9, 23, 59, 58).ticks() + 1'000'007;
    for (auto kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified}) {
        DateTime dt(ticks, kind);
        auto back = DateTime::parseIso(dt.toIsoString());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ticks(), ticks);
        EXPECT_EQ(back->kind(), kind);
    }
}

TEST(DateTime, ConvertsBetweenLocalAndUniversal) {
    engine::ScopedLocalUtcOffset zone(kSeoul);
    DateTime utc(2024, 5, 1, 20, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.toLocalTime();
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    // 20:00 UTC plus nine hours crosses midnight into May 2.
    EXPECT_EQ(local, DateTime(2024, 5, 2, 5, 0, 0));
    EXPECT_EQ(local.toUniversalTime().kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.toUniversalTime(), utc);
    // Converting to the kind a value already has must not shift it a second time.
    EXPECT_EQ(local.toLocalTime(), local);
    EXPECT_EQ(utc.toUniversalTime(), utc);
    // Unspecified reads as UTC going to local and as local going to UTC.
    DateTime plain(2024, 5, 1, 20, 0, 0);
    EXPECT_EQ(plain.toLocalTime(), DateTime(2024, 5, 2, 5, 0, 0));
    EXPECT_EQ(plain.toUniversalTime(), DateTime(2024, 5, 1, 11, 0, 0));
    // Subtracting ignores the kinds, so the difference is the zone offset itself. The tolerance of
    // 0.001 hours, 3.6 seconds, covers the gap between the two clock readings.
    EXPECT_NEAR((DateTime::now() - DateTime::utcNow()).totalHours(), 9.0, 1e-3);
}

TEST(DateTime, FollowsTheDeviceZoneWithItsDaylightRule) {
    // An override still in force would hide the TZ rule set below.
    ASSERT_FALSE(engine::localUtcOffsetOverride());
    // POSIX offsets count west as positive: five hours behind UTC, with daylight time from the
    // second Sunday of March to the first Sunday of November.
    ScopedTz tz("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(engine::localUtcOffsetAtUtc(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc)),
              -TimeSpan(5, 0, 0));
    EXPECT_EQ(engine::localUtcOffsetAtUtc(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc)),
              -TimeSpan(4, 0, 0));
    DateTime summer(2024, 7, 15, 8, 0, 0, DateTimeKind::Local);
    // The offset comes from the date being converted, not from today: July uses -04:00, so 08:00
    // becomes 12:00 UTC.
    EXPECT_EQ(summer.toUniversalTime(), DateTime(2024, 7, 15, 12, 0, 0));
    EXPECT_EQ(summer.toIsoString(), "2024-07-15T08:00:00-04:00");
    DateTime winterUtc(2024, 12, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(winterUtc.toLocalTime(), DateTime(2024, 12, 1, 7, 0, 0));
}

TEST(DateTime, ClockReadsNow) {
    DateTime utc = DateTime::utcNow();
    EXPECT_EQ(utc.kind(), DateTimeKind::Utc);
    EXPECT_GE(utc.year(), 2024);
    EXPECT_EQ(DateTime::now().kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::today().timeOfDay(), TimeSpan());
}

namespace {

// The device's zone for one test, restored after.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        // Stays empty when TZ was not set, which tells the destructor to remove the variable
        // rather than restore a value.
        if (const char* tz = std::getenv("TZ")) _previous = tz;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (_previous)
            ::setenv("TZ", _previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    std::optional<std::string> _previous;
};

// 01:30 happens twice in New York on 2024-11-03: first at -04:00, then at -05:00. Each comes
// back as it was read, and converts to its own moment.
TEST(DateTime, LocalTimesInTheRepeatedHourKeepTheirOffset) {
    // A named zone, so the C library has to find it in the system's zone database.
    ScopedTimeZone zone("America/New_York");
    for (const char* text : {"2024-11-03T01:30:00-04:00", "2024-11-03T01:30:00-05:00"}) {
        SCOPED_TRACE(text);
        auto local = engine::DateTime::parseIso(text);
        ASSERT_TRUE(local);
        EXPECT_EQ(local->kind(), engine::DateTimeKind::Local);
        EXPECT_EQ(local->toIsoString(), text);
        // Goes through UTC, 05:30 for the first text and 06:30 for the second, and must land on
        // the same side of the clock change again.
        EXPECT_EQ(local->toUniversalTime().toLocalTime().toIsoString(), text);
    }
    // Both show the same wall time, so ticks and kind alone couldn't tell them apart; the value
    // must also remember which pass of the hour it belongs to.
    EXPECT_NE(engine::DateTime::parseIso("2024-11-03T01:30:00-04:00")->toUniversalTime(),
              engine::DateTime::parseIso("2024-11-03T01:30:00-05:00")->toUniversalTime());
}

} // namespace
