#pragma once
// Local wall-clock date-time: 100 ns ticks from 0001-01-01 00:00:00 (local time).
// Now() reads the engine's settable clock. JSON form: ISO 8601 with the local offset,
// "2026-12-22T21:07:47.1234567+01:00"; MinValue is written "0001-01-01T00:00:00".
#include <cstdint>
#include <optional>
#include <string>

namespace QCore {

class TimeSpan {
  public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    TimeSpan() = default;
    explicit constexpr TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m);
    static TimeSpan FromDays(double d);
    std::int64_t Ticks() const { return _ticks; }
    double TotalSeconds() const;
    double TotalMinutes() const;
    double TotalHours() const;
    double TotalDays() const;
    int Days() const;  // whole days, truncated toward zero
    auto operator<=>(const TimeSpan&) const = default;

  private:
    std::int64_t _ticks = 0;
};

class DateTime {
  public:
    DateTime() = default;  // MinValue
    explicit constexpr DateTime(std::int64_t ticks) : _ticks(ticks) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime Now();
    static const DateTime MinValue;
    static const DateTime MaxValue;

    std::int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    DateTime Date() const;  // midnight of the same day

    DateTime AddTicks(std::int64_t t) const;
    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const;
    DateTime AddHours(double h) const;
    DateTime AddDays(double d) const;
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(_ticks - o._ticks); }
    DateTime operator+(const TimeSpan& s) const { return DateTime(_ticks + s.Ticks()); }
    DateTime operator-(const TimeSpan& s) const { return DateTime(_ticks - s.Ticks()); }
    auto operator<=>(const DateTime&) const = default;

    // "yyyyMMdd" (e.g. "20261222"); other patterns: yyyy MM dd HH mm ss.
    std::string ToString(const std::string& pattern) const;
    // ISO 8601 with the local offset (MinValue: "0001-01-01T00:00:00").
    std::string ToIso8601() const;
    // Reads what ToIso8601 writes, with or without fraction and offset (an offset converts to
    // local time). Empty on malformed text.
    static std::optional<DateTime> ParseIso8601(const std::string& text);

    // Conversion to and from the engine clock's time points.
    static DateTime FromUnixSeconds(double secondsSinceEpoch);  // to local time
    double ToUnixSeconds() const;

  private:
    std::int64_t _ticks = 0;
};

}  // namespace QCore
