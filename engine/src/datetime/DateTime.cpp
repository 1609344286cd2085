/*
 * Turns calendar fields into a count of ticks since 0001-01-01 and back, and reads and writes ISO
 * 8601 text. The tick count and a kind (UTC, local or unspecified) carry the value; year, month
 * and day are worked out from the ticks on each call. Parsing runs a Reader through date, time,
 * fraction and zone in turn, checks the fields and only then computes ticks. A local value can
 * also remember the UTC offset it was converted with, which text output and the way back to UTC
 * prefer to one looked up from its wall-clock time.
 */
#include "engine/datetime/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

constexpr std::int64_t kUnixEpochDays = 719'162; // 0001-01-01 to 1970-01-01

// Days since 0001-01-01 of a valid civil date (the era arithmetic of the Gregorian cycle).
std::int64_t daysFromCivil(int year, int month, int day) {
    // Years are counted from March, so a leap day falls at the very end of its year, and January
    // and February belong to the year before.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    std::int64_t era = y / 400;
    std::int64_t yoe = y - era * 400;
    // With March as month 0 this counts the days before the month. January is 10, giving (153 * 10
    // + 2) / 5 = 306, so 0001-01-01 comes out as 306 - 719468 + 719162 = 0.
    std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719'468 + kUnixEpochDays;
}

struct Civil {
    int year, month, day;
};

// Inverse of daysFromCivil. The divisions truncate towards zero, so it relies on a day count that
// is not negative.
Civil civilFromDays(std::int64_t days) {
    std::int64_t z = days - kUnixEpochDays + 719'468;
    std::int64_t era = z / 146097;
    std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term keeps day 146096, the leap day
    // that ends an era, in year 399 instead of 400.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int day = int(doy - (153 * mp + 2) / 5 + 1);
    int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

Civil civilOf(std::int64_t ticks) {
    return civilFromDays(ticks / TimeSpan::TicksPerDay);
}

std::int64_t ticksOf(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return daysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

std::string offsetText(TimeSpan offset) {
    std::int64_t minutes = offset.ticks() / TimeSpan::TicksPerMinute;
    char buf[16];
    // The sign comes from the whole offset, since the hours alone would lose it: -30 minutes
    // prints as -00:30.
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", minutes < 0 ? '-' : '+', int(std::abs(minutes) / 60),
                  int(std::abs(minutes) % 60));
    return buf;
}

std::string isoText(const DateTime& dt, bool allFractionDigits) {
    Civil c = civilOf(dt.ticks());
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, dt.hour(),
                  dt.minute(), dt.second());
    std::string out = buf;
    int fraction = int(dt.ticks() % TimeSpan::TicksPerSecond);
    if (allFractionDigits || fraction != 0) {
        std::snprintf(buf, sizeof buf, ".%07d", fraction);
        std::string digits = buf;
        // Half a second is .5000000 and becomes .5. The fraction is not zero here, so the trimming
        // stops at a digit before it can reach the point.
        if (!allFractionDigits) digits.erase(digits.find_last_not_of('0') + 1);
        out += digits;
    }
    if (dt.kind() == DateTimeKind::Utc) out += 'Z';
    if (dt.kind() == DateTimeKind::Local) out += offsetText(dt.knownUtcOffset().value_or(localUtcOffsetAtLocal(dt)));
    return out;
}

// A cursor over the text being parsed; every read fails softly.
struct Reader {
    std::string_view text;
    std::size_t pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    bool digit() const { return !atEnd() && text[pos] >= '0' && text[pos] <= '9'; }
    bool take(char c) {
        if (atEnd() || text[pos] != c) return false;
        ++pos;
        return true;
    }
    // Reads exactly count digits. On failure the cursor stays where it stopped, so a caller has to
    // give up, not try another form.
    bool number(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (!digit()) return false;
            value = value * 10 + (text[pos++] - '0');
        }
        return true;
    }
};

// Fraction digits after the point as ticks: up to seven count, later ones are cut off.
bool readFraction(Reader& r, std::int64_t& ticks) {
    ticks = 0;
    if (!r.take('.')) return true;
    if (!r.digit()) return false;
    std::int64_t scale = TimeSpan::TicksPerSecond;
    while (r.digit()) {
        // The first digit is worth a tenth of a second, so .25 gives 2,000,000 + 500,000 ticks.
        // After seven digits scale is 0 and further ones are read but add nothing.
        scale /= 10;
        ticks += (r.text[r.pos++] - '0') * scale;
    }
    return true;
}

// "Z", "+hh:mm", "+hhmm" or "+hh"; no suffix leaves the kind unspecified.
bool readZone(Reader& r, DateTimeKind& kind, TimeSpan& offset) {
    kind = DateTimeKind::Unspecified;
    if (r.atEnd()) return true;
    if (r.take('Z')) {
        kind = DateTimeKind::Utc;
        return true;
    }
    int sign = r.take('+') ? 1 : r.take('-') ? -1 : 0;
    int hours = 0, minutes = 0;
    if (sign == 0 || !r.number(2, hours)) return false;
    bool colon = r.take(':');
    // A colon or a further digit commits the text to minutes, so "+05:" and "+053" fail while
    // "+05" passes.
    if ((colon || r.digit()) && !r.number(2, minutes)) return false;
    if (hours > 14 || minutes > 59) return false;
    kind = DateTimeKind::Local;
    // The sign goes on both parts: -03:30 is -3 hours and -30 minutes, -210 minutes in total.
    offset = TimeSpan(sign * hours, sign * minutes, 0);
    return true;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    // Fields that do not form a real date and time are never converted; the kind is set all the
    // same.
    if (isValid(year, month, day, hour, minute, second, millisecond))
        _ticks = ticksOf(year, month, day, hour, minute, second, millisecond);
}

bool DateTime::isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::isValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The month is checked before daysInMonth is asked for its length. Hour 24 and second 60 are
    // refused.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

DateTime DateTime::utcNow() {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // One microsecond is ten ticks.
    return DateTime(UnixEpochTicks + std::int64_t(sinceEpoch) * 10, DateTimeKind::Utc);
}

DateTime DateTime::now() {
    return utcNow().toLocalTime();
}

DateTime DateTime::today() {
    return now().date();
}

int DateTime::year() const {
    return civilOf(_ticks).year;
}
int DateTime::month() const {
    return civilOf(_ticks).month;
}
int DateTime::day() const {
    return civilOf(_ticks).day;
}

int DateTime::dayOfYear() const {
    return int(_ticks / TimeSpan::TicksPerDay - daysFromCivil(year(), 1, 1)) + 1;
}

DateTime DateTime::addTicks(std::int64_t ticks) const {
    // Both operands lie far inside the int64 range once the step is clamped to the span of years.
    std::int64_t step = std::clamp<std::int64_t>(ticks, -MaxTicks - 1, MaxTicks + 1);
    return DateTime(_ticks + step, _kind);
}

DateTime DateTime::addMonths(int months) const {
    Civil c = civilOf(_ticks);
    // Months are numbered through from year 0, so carrying into other years is plain division.
    // Below 12 lies before year 1, and 120000 is January of year 10000; both ends saturate.
    std::int64_t index = std::int64_t(c.year) * 12 + (c.month - 1) + months;
    if (index < 12) return DateTime(0, _kind);
    if (index >= 10000 * 12) return DateTime(MaxTicks, _kind);
    int year = int(index / 12);
    int month = int(index % 12) + 1;
    // A day the target month lacks becomes its last day: 31 January 2023 plus one month is 28
    // February.
    int day = std::min(c.day, daysInMonth(year, month));
    return DateTime(daysFromCivil(year, month, day) * TimeSpan::TicksPerDay + timeOfDay().ticks(), _kind);
}

DateTime DateTime::toLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    // An unspecified time is taken as UTC here, whereas toUniversalTime takes it as local.
    TimeSpan offset = localUtcOffsetAtUtc(*this);
    DateTime local(_ticks + offset.ticks(), DateTimeKind::Local);
    // Kept because a wall-clock time repeated when clocks go back does not tell by itself which of
    // two instants it means.
    local._offsetMinutes = std::int32_t(offset.ticks() / TimeSpan::TicksPerMinute);
    return local;
}

DateTime DateTime::toUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    TimeSpan offset = knownUtcOffset().value_or(localUtcOffsetAtLocal(*this));
    return DateTime(_ticks - offset.ticks(), DateTimeKind::Utc);
}

std::optional<TimeSpan> DateTime::knownUtcOffset() const {
    if (_kind != DateTimeKind::Local || _offsetMinutes == kNoOffset) return std::nullopt;
    return TimeSpan(std::int64_t(_offsetMinutes) * TimeSpan::TicksPerMinute);
}

std::string DateTime::toIsoString() const {
    return isoText(*this, false);
}

std::string DateTime::toRoundTripString() const {
    return isoText(*this, true);
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
    Reader r{text};
    int year, month, day, hour, minute, second;
    bool ok = r.number(4, year) && r.take('-') && r.number(2, month) && r.take('-') && r.number(2, day) &&
              r.take('T') && r.number(2, hour) && r.take(':') && r.number(2, minute) && r.take(':') &&
              r.number(2, second);
    std::int64_t fraction = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    TimeSpan offset;
    // The fields may be unset if ok is false, so this return must come before they are used. The
    // atEnd test refuses trailing text.
    if (!ok || !readFraction(r, fraction) || !readZone(r, kind, offset) || !r.atEnd()) return std::nullopt;
    if (!isValid(year, month, day, hour, minute, second)) return std::nullopt;

    std::int64_t ticks = ticksOf(year, month, day, hour, minute, second, 0) + fraction;
    if (kind != DateTimeKind::Local) return DateTime(ticks, kind);
    // The offset in the text only fixes the instant: 12:00+02:00 is 10:00 UTC, which is then shown
    // in the device's own zone.
    std::int64_t utc = ticks - offset.ticks();
    // A valid wall-clock time can still leave the range, as 0001-01-01T00:00:00+01:00 does.
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).toLocalTime();
}

} // namespace engine
