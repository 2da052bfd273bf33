/*
 * Checks that DateTime holds local time in 100 ns ticks and converts correctly to and from ISO
 * 8601 text, Unix seconds and calendar fields. The fixture pins the process to a zone with summer
 * time, so the expected offsets do not depend on the machine, and puts back both the zone and the
 * engine clock after each test. Parsing reports bad text with an empty optional, while
 * construction and arithmetic outside the valid range throw.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "engine/Clock.h"

using QCore::DateTime;
using QCore::TimeSpan;

namespace {

// Central European time: +01:00 in winter, +02:00 in summer.
class DateTimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The value is copied because the setenv call below may invalidate the pointer from
        // getenv.
        saved = tz ? tz : "";
        hadTz = tz != nullptr;
        // POSIX zone strings count west as positive, so CET-1 means one hour ahead of UTC. Summer
        // time runs from the last Sunday in March to the last Sunday in October.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        // An unset TZ and an empty one are different settings, so the flag decides which to
        // restore.
        if (hadTz)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library takes up the changed variable here; without this call the test zone could
        // linger.
        tzset();
        engine::Clock::UseSystem();
    }
    std::string saved;
    bool hadTz = false;
};

TEST_F(DateTimeTest, Iso8601WithLocalOffsetRoundTrips) {
    const struct {
        DateTime value;
        const char* text;
    } cases[] = {
        {DateTime(2026, 12, 22, 21, 7, 47).AddTicks(1234567), "2026-12-22T21:07:47.1234567+01:00"},
        {DateTime(2026, 7, 1, 8, 0, 5), "2026-07-01T08:00:05.0000000+02:00"},
        {DateTime(1, 1, 2), "0001-01-02T00:00:00.0000000+01:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToIso8601(), c.text);
        EXPECT_EQ(DateTime::ParseIso8601(c.text), c.value) << c.text;
    }
    // MinValue is written with neither fraction nor offset, unlike the day after it in the table
    // above.
    EXPECT_EQ(DateTime::MinValue.ToIso8601(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::ParseIso8601("0001-01-01T00:00:00"), DateTime::MinValue);
    EXPECT_EQ(DateTime().Ticks(), DateTime::MinValue.Ticks());
}

TEST_F(DateTimeTest, ParsingConvertsOtherOffsetsToLocalTime) {
    // The second case crosses midnight: 23:30 at -05:00 is 04:30 UTC on the 11th, which is 05:30
    // local. Text without an offset is taken as local time already.
    const std::pair<const char*, DateTime> cases[] = {
        {"2026-07-01T10:00:00Z", DateTime(2026, 7, 1, 12, 0, 0)},
        {"2026-01-10T23:30:00-05:00", DateTime(2026, 1, 11, 5, 30, 0)},
        {"2026-01-10T12:00:00.5+01:00", DateTime(2026, 1, 10, 12, 0, 0).AddTicks(5000000)},
        {"2026-01-10T12:00:00", DateTime(2026, 1, 10, 12, 0, 0)},
    };
    for (const auto& [text, local] : cases) EXPECT_EQ(DateTime::ParseIso8601(text), local) << text;
}

TEST_F(DateTimeTest, MalformedTextIsRefused) {
    for (const char* bad :
         {"", "garbage", "2026-13-01T00:00:00", "2026-02-29T00:00:00", "2026-01-01 00:00:00",
          "2026-01-01T24:00:00", "2026-01-01T00:00:00.", "2026-01-01T00:00:00.12345678",
          "2026-01-01T00:00:00+1:00", "2026-01-01T00:00:00+01:00x", "0000-01-01T00:00:00"})
        EXPECT_FALSE(DateTime::ParseIso8601(bad).has_value()) << bad;
}

TEST_F(DateTimeTest, DayArithmeticAcrossMidnightAndMonthEnds) {
    const DateTime evening(2026, 12, 31, 23, 30, 0);
    const DateTime after = evening.AddMinutes(45);
    EXPECT_EQ(after, DateTime(2027, 1, 1, 0, 15, 0));
    EXPECT_EQ(after.ToString("yyyyMMdd"), "20270101");
    // The calendar dates differ by one day although only 45 minutes have passed, so the next check
    // finds zero whole days.
    EXPECT_EQ((after.Date() - evening.Date()).Days(), 1);
    EXPECT_EQ((after - evening).Days(), 0);
    EXPECT_DOUBLE_EQ((after - evening).TotalMinutes(), 45.0);
    EXPECT_EQ(DateTime(2024, 2, 28, 12, 0, 0).AddDays(1).ToString("yyyyMMdd"), "20240229");
    EXPECT_EQ(DateTime(2024, 3, 1).AddHours(-1).ToString("yyyy-MM-dd HH:mm:ss"),
              "2024-02-29 23:00:00");
    EXPECT_EQ(DateTime(2026, 3, 5, 7, 8, 9).AddSeconds(0.5).ToString("dd.MM.yyyy HH-mm-ss"),
              "05.03.2026 07-08-09");
    // Days() cuts toward zero: -1.5 gives -1, not -2.
    EXPECT_EQ(TimeSpan::FromDays(-1.5).Days(), -1);
}

TEST_F(DateTimeTest, OutOfRangeValuesThrow) {
    EXPECT_THROW(DateTime(2026, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddSeconds(-1), std::out_of_range);
    // This many days exceeds what a 64-bit tick count can hold, so the range has to be checked
    // before converting to an integer.
    EXPECT_THROW(DateTime::MinValue.AddDays(1e30), std::out_of_range);
    EXPECT_EQ(DateTime::MaxValue.ToString("yyyyMMdd HH:mm:ss"), "99991231 23:59:59");
}

TEST_F(DateTimeTest, NowIsTheEngineClockInLocalTime) {
    // 2026-07-01 10:00:00.25 UTC is 12:00:00.25 in summer time here.
    const auto utc = std::chrono::system_clock::time_point(std::chrono::seconds(1782900000)) +
                     std::chrono::milliseconds(250);
    engine::Clock::Set(utc);
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now, DateTime(2026, 7, 1, 12, 0, 0).AddTicks(2500000));
    // A quarter second has an exact binary form, so the round trip through a double can be
    // compared for equality.
    EXPECT_DOUBLE_EQ(now.ToUnixSeconds(), 1782900000.25);
    EXPECT_EQ(DateTime::FromUnixSeconds(1782900000.25), now);
    engine::Clock::Advance(std::chrono::hours(13));
    // Thirteen hours after 12:00 is 01:00 on the next local day.
    EXPECT_EQ(DateTime::Now().ToString("yyyyMMdd"), "20260702");
}

}  // namespace
