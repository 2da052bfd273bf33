/*
 * Converts between counts of 100 ns local-time ticks, calendar fields, ISO 8601 text and Unix
 * seconds. Calendar work goes through a day number: the constructor turns a date into days and
 * then ticks, and the getters split ticks back up. UTC input, whether from the clock, Unix seconds
 * or text with an offset, meets in LocalFromUtcTicks, which adds the system zone's offset for that
 * moment. Arithmetic by the Add methods passes through AddTicks, which holds the result between
 * MinValue and MaxValue.
 */
#include "core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/Clock.h"

namespace QCore {

namespace {

constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
constexpr std::int64_t kDaysTo1970 = 719162;  // 0001-01-01 to 1970-01-01
constexpr std::int64_t kUnixEpochTicks = kDaysTo1970 * kTicksPerDay;
constexpr std::int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999

struct Civil {
    int year, month, day;
};

// Days from 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so a leap day falls at the end of its year and the month
    // lengths before it need no leap test. January and February belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to get the floor; yoe
    // then stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * mp + 2) / 5 is the number of days before month mp: 0 for
    // March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing by 365. On the last day of an era, doe
    // 146096, they give 145999 / 365 = 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the following calendar year, undoing the shift in
    // DaysFromCivil.
    const int y = static_cast<int>(yoe + era * 400) + (m <= 2);
    return {y, m, d};
}

// The month must be 1 to 12, as it indexes the table unchecked. 2000 is a leap year, 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Expects ticks of 0 or more: the division truncates, so a negative count would land on the wrong
// day. Tick 0 becomes day -719162, which is 0001-01-01.
Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / kTicksPerDay - kDaysTo1970);
}

std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks)
        throw std::out_of_range("date-time out of range");
    return ticks;
}

// `value` units of `unit` ticks, rounded to the nearest tick.
std::int64_t ScaledTicks(double value, double unit) {
    const double ticks = std::round(value * unit);
    // The comparison is negated so that NaN, which fails every ordering test, throws too. The
    // check comes before the cast because converting a double that does not fit in int64 is
    // undefined.
    if (!(std::fabs(ticks) <= static_cast<double>(kMaxTicks)))
        throw std::out_of_range("time value out of range");
    return static_cast<std::int64_t>(ticks);
}

// Offset of local time from UTC, in seconds, at a moment given in UTC seconds.
long OffsetAtUtc(std::time_t utcSeconds) {
    std::tm tm{};
    // A moment that cannot be converted counts as having offset 0, so local time then equals UTC.
    if (!localtime_r(&utcSeconds, &tm))
        return 0;
    return tm.tm_gmtoff;
}

// Offset of local time from UTC, in seconds, at a local wall-clock time.
long OffsetAtLocal(std::int64_t localTicks) {
    const Civil c = CivilOf(localTicks);
    const std::int64_t secondsOfDay = localTicks % kTicksPerDay / kTicksPerSecond;
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0.
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = static_cast<int>(secondsOfDay / 3600);
    tm.tm_min = static_cast<int>(secondsOfDay / 60 % 60);
    tm.tm_sec = static_cast<int>(secondsOfDay % 60);
    // A negative value makes mktime work out whether daylight saving applies; 0 would state that
    // it does not and could shift summer times by an hour. mktime also fills in tm_gmtoff.
    tm.tm_isdst = -1;
    if (std::mktime(&tm) == static_cast<std::time_t>(-1))
        return 0;
    return tm.tm_gmtoff;
}

// Division rounded down, so moments before 1970 fall in the right second: one tick before the
// epoch gives -1, where plain division gives 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The range check is made on the local result, not on utcTicks, which may lie slightly below 0
// when an offset moves an early date across the start of the calendar.
DateTime LocalFromUtcTicks(std::int64_t utcTicks) {
    const std::time_t utcSeconds =
        static_cast<std::time_t>(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
    return DateTime(CheckedTicks(utcTicks + OffsetAtUtc(utcSeconds) * kTicksPerSecond));
}

// Reads `count` decimal digits at `pos`; false when there are not that many.
bool ReadDigits(const std::string& s, std::size_t& pos, int count, int& out) {
    if (pos + count > s.size())
        return false;
    out = 0;
    for (int i = 0; i < count; ++i) {
        const char ch = s[pos + i];
        if (ch < '0' || ch > '9')
            return false;
        out = out * 10 + (ch - '0');
    }
    pos += count;
    return true;
}

bool Expect(const std::string& s, std::size_t& pos, char ch) {
    if (pos >= s.size() || s[pos] != ch)
        return false;
    ++pos;
    return true;
}

// ".fffffff" (1 to 7 digits) as ticks; absent fraction is 0.
bool ReadFraction(const std::string& s, std::size_t& pos, std::int64_t& ticks) {
    ticks = 0;
    if (pos >= s.size() || s[pos] != '.')
        return true;
    ++pos;
    int digits = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < 7) {
        ticks = ticks * 10 + (s[pos++] - '0');
        ++digits;
    }
    // A point without digits and an eighth digit are both malformed.
    if (digits == 0 || (pos < s.size() && s[pos] >= '0' && s[pos] <= '9'))
        return false;
    // Scales to seven places: ".5" reads 5 with one digit, and six more steps make it 5000000
    // ticks, half a second.
    for (; digits < 7; ++digits) ticks *= 10;
    return true;
}

// "Z", "+HH:mm" or "-HH:mm" as seconds east of UTC; nothing means local time.
bool ReadOffset(const std::string& s, std::size_t& pos, std::optional<long>& offset) {
    // Leaves `offset` empty, which ParseIso8601 takes as text already in local time.
    if (pos == s.size())
        return true;
    if (s[pos] == 'Z') {
        ++pos;
        offset = 0;
        return true;
    }
    if (s[pos] != '+' && s[pos] != '-')
        return false;
    const long sign = s[pos++] == '-' ? -1 : 1;
    int hours = 0, minutes = 0;
    if (!ReadDigits(s, pos, 2, hours) || !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, minutes))
        return false;
    if (hours > 14 || minutes > 59)
        return false;
    // "+05:30" gives 19800 and "-01:00" gives -3600.
    offset = sign * (hours * 3600L + minutes * 60L);
    return true;
}

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string FourDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", v);
    return buf;
}

}  // namespace

// The tick constructor is constexpr, so both limits are set before any dynamic initialisation and
// can be used by other static objects.
const DateTime DateTime::MinValue{0};
const DateTime DateTime::MaxValue{kMaxTicks};

TimeSpan TimeSpan::FromSeconds(double s) {
    return TimeSpan(ScaledTicks(s, kTicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double m) {
    return TimeSpan(ScaledTicks(m, kTicksPerMinute));
}
TimeSpan TimeSpan::FromDays(double d) {
    return TimeSpan(ScaledTicks(d, kTicksPerDay));
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(_ticks) / kTicksPerSecond;
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(_ticks) / kTicksPerMinute;
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(_ticks) / kTicksPerHour;
}
double TimeSpan::TotalDays() const {
    return static_cast<double>(_ticks) / kTicksPerDay;
}
// A span of 36 hours gives 1 here and 1.5 from TotalDays; -36 hours gives -1.
int TimeSpan::Days() const {
    return static_cast<int>(_ticks / kTicksPerDay);
}

// The tests run left to right, so year and month are known to be valid before DaysInMonth indexes
// its table. Hour 24 and second 60 are refused.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        throw std::out_of_range("invalid date-time fields");
    _ticks = (DaysFromCivil(year, month, day) + kDaysTo1970) * kTicksPerDay + hour * kTicksPerHour +
             minute * kTicksPerMinute + second * kTicksPerSecond;
}

DateTime DateTime::Now() {
    using namespace std::chrono;
    const auto sinceEpoch = engine::Clock::Now().time_since_epoch();
    const auto ticks =
        duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch);
    return LocalFromUtcTicks(kUnixEpochTicks + ticks.count());
}

int DateTime::Year() const {
    return CivilOf(_ticks).year;
}
int DateTime::Month() const {
    return CivilOf(_ticks).month;
}
int DateTime::Day() const {
    return CivilOf(_ticks).day;
}
int DateTime::Hour() const {
    return static_cast<int>(_ticks % kTicksPerDay / kTicksPerHour);
}
// The remainder drops whole hours before the division: 21:07:47 leaves 7 min 47 s, which gives 7.
int DateTime::Minute() const {
    return static_cast<int>(_ticks % kTicksPerHour / kTicksPerMinute);
}
int DateTime::Second() const {
    return static_cast<int>(_ticks % kTicksPerMinute / kTicksPerSecond);
}
DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % kTicksPerDay);
}

DateTime DateTime::AddTicks(std::int64_t t) const {
    std::int64_t sum = 0;
    // Signed overflow is undefined, so the sum is tested for it before CheckedTicks can judge the
    // range.
    if (__builtin_add_overflow(_ticks, t, &sum))
        throw std::out_of_range("date-time out of range");
    return DateTime(CheckedTicks(sum));
}
DateTime DateTime::AddSeconds(double s) const {
    return AddTicks(ScaledTicks(s, kTicksPerSecond));
}
DateTime DateTime::AddMinutes(double m) const {
    return AddTicks(ScaledTicks(m, kTicksPerMinute));
}
DateTime DateTime::AddHours(double h) const {
    return AddTicks(ScaledTicks(h, kTicksPerHour));
}
// A day is 24 hours of wall-clock ticks, so the time of day stays the same across a daylight
// saving change.
DateTime DateTime::AddDays(double d) const {
    return AddTicks(ScaledTicks(d, kTicksPerDay));
}

// Scans left to right, trying "yyyy" before the two-letter fields. Case matters: MM is the month,
// mm the minute. Anything else is copied as it stands, so "MMM" in December gives "12M".
std::string DateTime::ToString(const std::string& pattern) const {
    const Civil c = CivilOf(_ticks);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string rest = pattern.substr(i, 4);
        if (rest == "yyyy") {
            out += FourDigits(c.year);
            i += 4;
            continue;
        }
        const std::string two = pattern.substr(i, 2);
        if (two == "MM" || two == "dd" || two == "HH" || two == "mm" || two == "ss") {
            const int v = two == "MM"   ? c.month
                          : two == "dd" ? c.day
                          : two == "HH" ? Hour()
                          : two == "mm" ? Minute()
                                        : Second();
            out += TwoDigits(v);
            i += 2;
            continue;
        }
        out += pattern[i++];
    }
    return out;
}

std::string DateTime::ToIso8601() const {
    // MinValue is written without an offset, so ParseIso8601 reads it back as tick 0 in whatever
    // zone the system uses.
    if (_ticks == 0)
        return "0001-01-01T00:00:00";
    const long offset = OffsetAtLocal(_ticks);
    // The sign is printed separately, so the minutes are split from a positive number: -12600
    // seconds is 210 minutes, written "-03:30".
    const long absMinutes = (offset < 0 ? -offset : offset) / 60;
    char buf[48];
    std::snprintf(buf, sizeof buf, ".%07lld%c%02ld:%02ld",
                  static_cast<long long>(_ticks % kTicksPerSecond), offset < 0 ? '-' : '+',
                  absMinutes / 60, absMinutes % 60);
    return ToString("yyyy-MM-ddTHH:mm:ss") + buf;
}

std::optional<DateTime> DateTime::ParseIso8601(const std::string& text) {
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::int64_t fraction = 0;
    std::optional<long> offset;
    // Each reader moves `pos` for the next, so the order of the chain is the grammar. The final
    // comparison refuses trailing text.
    const bool shaped =
        ReadDigits(text, pos, 4, y) && Expect(text, pos, '-') && ReadDigits(text, pos, 2, mo) &&
        Expect(text, pos, '-') && ReadDigits(text, pos, 2, d) && Expect(text, pos, 'T') &&
        ReadDigits(text, pos, 2, h) && Expect(text, pos, ':') && ReadDigits(text, pos, 2, mi) &&
        Expect(text, pos, ':') && ReadDigits(text, pos, 2, s) &&
        ReadFraction(text, pos, fraction) && ReadOffset(text, pos, offset) && pos == text.size();
    if (!shaped)
        return std::nullopt;
    // Text of the right shape can still name no real date, such as 2026-02-30, or leave the range
    // once converted; both end as nullopt.
    try {
        const DateTime written = DateTime(y, mo, d, h, mi, s).AddTicks(fraction);
        if (!offset)
            return written;
        // Subtracting the written offset gives UTC: 21:07:47+01:00 is 20:07:47 UTC, which then
        // becomes local time.
        return LocalFromUtcTicks(written._ticks - *offset * kTicksPerSecond);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

DateTime DateTime::FromUnixSeconds(double secondsSinceEpoch) {
    return LocalFromUtcTicks(kUnixEpochTicks + ScaledTicks(secondsSinceEpoch, kTicksPerSecond));
}

// Takes the offset in force at this wall-clock time. Near 1.8e9 seconds neighbouring doubles lie
// about 2.4e-7 apart, so single ticks do not survive the conversion.
double DateTime::ToUnixSeconds() const {
    const std::int64_t utcTicks = _ticks - OffsetAtLocal(_ticks) * kTicksPerSecond;
    return static_cast<double>(utcTicks - kUnixEpochTicks) / kTicksPerSecond;
}

}  // namespace QCore
