/*
 * Checks countdown and seconds texts, unit conversions, day and week boundaries, reset checks, and
 * the conversion between dates and JavaScript-style millisecond timestamps. The reset checks build
 * their inputs with the converter, so a fault there would show up in both groups. Tests that
 * depend on local time pin the offset to nine hours with a scoped object, which makes them
 * independent of the machine's time zone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Utils/ConvertJsTime.h"
#include "Utils/TimeTools.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {
// Turns a UTC calendar time into the millisecond timestamp that the reset checks take.
std::int64_t utcMillis(int y, int mo, int d, int h, int mi, int s) {
    return ConvertJsTime::ToJsTime(DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc));
}
} // namespace

TEST(TimeTools, CountdownTextShowsTheUnitsItNeeds) {
    // Unit 0 picks the units from the value, while 2, 3 and 4 set the least that is shown:
    // minutes, hours or days. 90061 s is 86400 + 3600 + 60 + 1, hence "1d 01:01:01". Negative
    // times show as zero.
    struct Case {
        std::int64_t seconds;
        int unit;
        const char* text;
    } cases[] = {
        {75, 0, "01:15"},         {3725, 0, "01:02:05"},       {90061, 0, "1d 01:01:01"}, {5, 0, "00:05"},
        {5, 2, "00:05"},          {5, 3, "00:00:05"},          {5, 4, "0d 00:00:05"},     {0, 0, "00:00"},
        {60, 0, "01:00"},         {3600, 0, "01:00:00"},       {86400, 0, "1d 00:00:00"}, {59, 3, "00:00:59"},
        {3599, 4, "0d 00:59:59"}, {864000, 0, "10d 00:00:00"}, {-5, 2, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeTools::MakeTimeText(c.seconds, c.unit), c.text) << c.seconds;
    // The 999 ms are dropped, not rounded up to the next second.
    EXPECT_EQ(TimeTools::MakeTimeText(TimeSpan(0, 1, 2, 5, 999), 0), "01:02:05");
    EXPECT_EQ(TimeTools::MakeTimeHMS(1, 2, 5), "01:02:05");
    // For a date, the day figure is the day of the month, here 3.
    EXPECT_EQ(TimeTools::ToText(DateTime(2024, 5, 3, 4, 5, 6), 0), "3d 04:05:06");
    EXPECT_EQ(TimeTools::ToText(TimeSpan(0, 1, 5), 0), "01:05");
}

TEST(TimeTools, SecondsTextCutsAfterHundredths) {
    // Digits after the hundredths are cut, so 3.456 gives "3.45". The float nearest 0.29 lies
    // slightly below it, yet the text must still be "0.29". A negative value that cuts to zero
    // loses its minus sign.
    struct Case {
        float sec;
        const char* text;
    } cases[] = {{3.456f, "3.45"}, {0.29f, "0.29"}, {5.0f, "5.00"},    {12.5f, "12.50"},
                 {-1.5f, "-1.50"}, {1e-5f, "0.00"}, {-0.001f, "0.00"}, {1000.29f, "1000.29"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeTools::MakeSecText(c.sec), c.text) << c.sec;
}

TEST(TimeTools, UnitConversions) {
    // 1.2345 s is 1234.5 ms, and the half is not carried up.
    EXPECT_EQ(TimeTools::SecToMillis(1.2345), 1234);
    EXPECT_DOUBLE_EQ(TimeTools::MillisToSec(1500), 1.5);
    EXPECT_EQ(TimeTools::ToSec(1999), 1);
    // This is the largest number of seconds an int holds; anything beyond it, as on the next line,
    // is held at INT_MAX instead of wrapping.
    EXPECT_EQ(TimeTools::ToSec(2'147'483'647'000), INT_MAX);
    EXPECT_EQ(TimeTools::ToSec(INT64_MAX), INT_MAX);
    EXPECT_EQ(TimeTools::GetRemained(std::int64_t(50), 20), 30);
    EXPECT_EQ(TimeTools::GetElapsed(DateTime(2024, 1, 1), DateTime(2024, 1, 2)), TimeSpan(1, 0, 0, 0));
    // Both ends of the range belong to it.
    EXPECT_TRUE(TimeTools::IsInTime(5, 0, 5));
    EXPECT_FALSE(TimeTools::IsInTime(6, 0, 5));
    EXPECT_FALSE(TimeTools::IsInTime(-1, 0, 5));
}

TEST(TimeTools, DayBoundaries) {
    DateTime wed(2026, 12, 23, 10, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(TimeTools::GetLastMidnight(wed), DateTime(2026, 12, 23));
    EXPECT_EQ(TimeTools::GetLastMidnight(wed).kind(), DateTimeKind::Utc);
    EXPECT_EQ(TimeTools::GetNextMidnight(wed), DateTime(2026, 12, 24));
    // The next time is strictly later: asked at exactly 10:00:00 for 10:00:00, it answers with
    // tomorrow.
    EXPECT_EQ(TimeTools::GetNextTime(wed, 10, 0, 0), DateTime(2026, 12, 24, 10, 0, 0));
    EXPECT_EQ(TimeTools::GetNextTime(wed, 10, 0, 1), DateTime(2026, 12, 23, 10, 0, 1));
    EXPECT_EQ(TimeTools::GetNextTime(wed, 9, 0, 0), DateTime(2026, 12, 24, 9, 0, 0));
    // The last time includes the present moment, so the same question answers with today. One
    // second later in the day falls back to yesterday.
    EXPECT_EQ(TimeTools::GetLastTime(wed, 10, 0, 0), DateTime(2026, 12, 23, 10, 0, 0));
    EXPECT_EQ(TimeTools::GetLastTime(wed, 10, 0, 1), DateTime(2026, 12, 22, 10, 0, 1));
    EXPECT_EQ(TimeTools::GetLastTime(wed, 9, 0, 0), DateTime(2026, 12, 23, 9, 0, 0));
}

TEST(TimeTools, WeekBoundariesAreSundayFirst) {
    DateTime wed(2026, 12, 23, 10, 0, 0);
    // The date moves within the week that runs from Sunday the 20th to Saturday the 26th, and the
    // time of day is kept.
    EXPECT_EQ(TimeTools::GetDayOfWeek(wed, DayOfWeek::Sunday), DateTime(2026, 12, 20, 10, 0, 0));
    EXPECT_EQ(TimeTools::GetDayOfWeek(wed, DayOfWeek::Saturday), DateTime(2026, 12, 26, 10, 0, 0));
    EXPECT_EQ(TimeTools::GetNextWeek(wed, DayOfWeek::Monday, 9, 0, 0), DateTime(2026, 12, 28, 9, 0, 0));
    // The same weekday at the same moment goes a full week on, while an hour later, as on the next
    // line, is still today.
    EXPECT_EQ(TimeTools::GetNextWeek(wed, DayOfWeek::Wednesday, 10, 0, 0), DateTime(2026, 12, 30, 10, 0, 0));
    EXPECT_EQ(TimeTools::GetNextWeek(wed, DayOfWeek::Wednesday, 11, 0, 0), DateTime(2026, 12, 23, 11, 0, 0));
    EXPECT_EQ(TimeTools::GetNextWeek(wed, DayOfWeek::Friday, 0, 0, 0), DateTime(2026, 12, 25));
    EXPECT_EQ(TimeTools::GetNextWeek(wed, DayOfWeek::Sunday, 0, 0, 0), DateTime(2026, 12, 27));
}

TEST(TimeTools, ResetChecksCompareTheNextBoundaryWithNow) {
    // From 14:00 UTC the next 15:00 UTC boundary is one hour away on the same day. Reaching it
    // exactly does not count yet; one second past it does.
    std::int64_t before = utcMillis(2024, 5, 1, 14, 0, 0);
    EXPECT_FALSE(
        TimeTools::IsNextUTCTime(before, utcMillis(2024, 5, 1, 15, 0, 0), TimeTools::UTC_MIDNIGHT_KR));
    EXPECT_TRUE(
        TimeTools::IsNextUTCTime(before, utcMillis(2024, 5, 1, 15, 0, 1), TimeTools::UTC_MIDNIGHT_KR));
    EXPECT_TRUE(TimeTools::IsNextUTCTime(before, utcMillis(2024, 5, 3, 0, 0, 0), 15));

    // Korea's midnight is 15:00 UTC.
    engine::ScopedLocalUtcOffset seoul(TimeSpan(9, 0, 0));
    // At nine hours ahead, the starting time is 23:00 local, so the next local midnight falls at
    // 15:00 UTC.
    EXPECT_FALSE(TimeTools::IsNextLocalTime(before, utcMillis(2024, 5, 1, 14, 59, 59), 0));
    EXPECT_TRUE(TimeTools::IsNextLocalTime(before, utcMillis(2024, 5, 1, 15, 0, 1), 0));

    // 2024-05-01 is a Wednesday.
    EXPECT_FALSE(TimeTools::IsNextWeekUTC(before, utcMillis(2024, 5, 5, 0, 0, 0), DayOfWeek::Monday, 0));
    // In UTC, Monday begins at 00:00 on 6 May. The local checks below meet the same Monday nine
    // hours earlier, at 15:00 UTC on 5 May.
    EXPECT_TRUE(TimeTools::IsNextWeekUTC(before, utcMillis(2024, 5, 6, 0, 0, 1), DayOfWeek::Monday, 0));
    EXPECT_TRUE(TimeTools::IsNextWeekLocal(before, utcMillis(2024, 5, 5, 15, 0, 1), DayOfWeek::Monday, 0));
    EXPECT_FALSE(TimeTools::IsNextWeekLocal(before, utcMillis(2024, 5, 5, 14, 0, 0), DayOfWeek::Monday, 0));
}

TEST(TimeTools, DateArraysRoundTrip) {
    DateTime dt(2024, 2, 29, 23, 58, 7, DateTimeKind::Utc);
    auto parts = TimeTools::ToArray(dt);
    EXPECT_EQ(parts, (std::array<int, 6>{2024, 2, 29, 23, 58, 7}));
    // The kind is only a label here: the six numbers are taken as they stand and nothing is
    // shifted.
    DateTime back = TimeTools::CreateDateTime(parts, DateTimeKind::Local);
    // Equality looks at the date and time and ignores the kind, which is why the next line checks
    // the kind separately.
    EXPECT_EQ(back, dt);
    EXPECT_EQ(back.kind(), DateTimeKind::Local);
    // Three parts are enough; the time then defaults to midnight.
    std::vector<int> dateOnly = {2024, 3, 1};
    EXPECT_EQ(TimeTools::CreateDateTime(dateOnly, DateTimeKind::Utc), DateTime(2024, 3, 1));
    // 30 February does not exist, and the result is the minimum date, not an exception.
    std::vector<int> bad = {2024, 2, 30, 0, 0, 0};
    EXPECT_EQ(TimeTools::CreateDateTime(bad, DateTimeKind::Utc), DateTime::minValue());
}

TEST(ConvertJsTime, TimestampsCountFromTheEpochOfTheKind) {
    engine::ScopedLocalUtcOffset seoul(TimeSpan(9, 0, 0));
    EXPECT_EQ(ConvertJsTime::ToJsTime(DateTime(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc)), 1000);
    // A date without a kind is counted as UTC, so it gives the same 1000 as the line above.
    EXPECT_EQ(ConvertJsTime::ToJsTime(DateTime(1970, 1, 1, 0, 0, 1)), 1000);
    // 09:00:01 local is 00:00:01 UTC at this offset, one second after the epoch.
    EXPECT_EQ(ConvertJsTime::ToJsTime(DateTime(1970, 1, 1, 9, 0, 1, DateTimeKind::Local)), 1000);
    EXPECT_EQ(ConvertJsTime::MakeEpoch(DateTimeKind::Local), DateTime(1970, 1, 1, 9, 0, 0));
    EXPECT_EQ(ConvertJsTime::MakeEpoch(DateTimeKind::Unspecified).kind(), DateTimeKind::Utc);

    DateTime utc = ConvertJsTime::ToDateTime(1'714'532'645'123);
    EXPECT_EQ(utc.kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.toIsoString(), "2024-05-01T03:04:05.123Z");
    DateTime local = ConvertJsTime::ToLocalTime(1'714'532'645'123);
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    EXPECT_EQ(local.toIsoString(), "2024-05-01T12:04:05.123+09:00");
    EXPECT_EQ(ConvertJsTime::ToJsTime(local), 1'714'532'645'123);
    EXPECT_EQ(ConvertJsTime::ToDateTime(5, DateTimeKind::Local).kind(), DateTimeKind::Local);
}

TEST(ConvertJsTime, RoundsToTheNearestMillisecond) {
    // A tick is 100 ns, so 10000 make a millisecond. Exact halves go to the even neighbour: 5000
    // gives 0, while 15000 and 25000 both give 2.
    struct Case {
        std::int64_t ticks;
        std::int64_t ms;
    } cases[] = {{4999, 0},  {5000, 0},  {5001, 1},    {15000, 2},
                 {25000, 2}, {-5000, 0}, {-15000, -2}, {-15001, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertJsTime::ToJsTime(TimeSpan(c.ticks)), c.ms) << c.ticks;
        // The same ticks, counted from the Unix epoch, must round the same way when they arrive as
        // a date.
        DateTime dt(DateTime::UnixEpochTicks + c.ticks, DateTimeKind::Utc);
        EXPECT_EQ(ConvertJsTime::Convert(dt), c.ms) << c.ticks;
    }
    EXPECT_DOUBLE_EQ(ConvertJsTime::ToTimeSpan(1500).totalSeconds(), 1.5);
    // A timestamp past the last date that can be represented is held at the maximum.
    EXPECT_EQ(ConvertJsTime::ToDateTime(INT64_MAX), DateTime::maxValue());
}
