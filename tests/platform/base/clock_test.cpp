#include "platform/base/clock.h"

#include <gtest/gtest.h>
#include <time.h>

namespace {

// Restores the system clock even when an assertion fails.
struct ClockSwap {
    explicit ClockSwap(plat::Clock* replacement) { plat::set_clock_for_testing(replacement); }
    ~ClockSwap() { plat::set_clock_for_testing(nullptr); }
};

void expect_time(const plat::LocalTime& t, int year, int month, int day, int hour, int minute, int second,
                 int ms, int day_of_week) {
    EXPECT_EQ(t.year, year);
    EXPECT_EQ(t.month, month);
    EXPECT_EQ(t.day, day);
    EXPECT_EQ(t.hour, hour);
    EXPECT_EQ(t.minute, minute);
    EXPECT_EQ(t.second, second);
    EXPECT_EQ(t.millisecond, ms);
    EXPECT_EQ(t.day_of_week, day_of_week);
}

TEST(Clock, FreeHelpersFollowTheReplacementAndNullRestoresTheSystemClock) {
    plat::Clock* system = &plat::clock();
    plat::ManualClock manual;
    {
        ClockSwap swap(&manual);
        EXPECT_EQ(&plat::clock(), &manual);
        manual.set_tick(1000);
        plat::sleep_ms(250);
        EXPECT_EQ(plat::tick_count(), 1250u);
        expect_time(plat::local_time(), 2025, 1, 1, 0, 0, 0, 250, 3);
    }
    EXPECT_EQ(&plat::clock(), system);
}

TEST(ManualClock, SleepRollsOverMidnightMonthAndYear) {
    struct Case {
        plat::LocalTime start;
        int sleep;
        plat::LocalTime expected;
    } cases[] = {
        {{2025, 3, 9, 23, 59, 59, 500, 0}, 600, {2025, 3, 10, 0, 0, 0, 100, 1}},
        {{2024, 2, 28, 23, 59, 59, 999, 0}, 1, {2024, 2, 29, 0, 0, 0, 0, 4}},
        {{2025, 12, 31, 23, 59, 59, 0, 0}, 1000, {2026, 1, 1, 0, 0, 0, 0, 4}},
        {{2025, 6, 1, 10, 0, 0, 0, 0}, 86400 * 1000, {2025, 6, 2, 10, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.year << "-" << c.start.month << "-" << c.start.day);
        plat::ManualClock clock;
        clock.set_local_time(c.start);
        clock.sleep_ms(c.sleep);
        const plat::LocalTime& e = c.expected;
        expect_time(clock.local_time(), e.year, e.month, e.day, e.hour, e.minute, e.second, e.millisecond,
                    e.day_of_week);
    }
}

TEST(ManualClock, TickWrapsAt32BitsAndWallClockMatchesTheSystemZone) {
    plat::ManualClock clock;
    clock.set_tick(0xFFFFFF00u);
    clock.advance_ms(0x200);
    EXPECT_EQ(clock.tick_ms(), 0x100u);

    time_t now = time(nullptr);
    clock.set_unix_seconds(now);
    EXPECT_EQ(clock.unix_seconds(), now);
    struct tm expected {};
    localtime_r(&now, &expected);
    expect_time(clock.local_time(), expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday,
                expected.tm_hour, expected.tm_min, expected.tm_sec, 0, expected.tm_wday);

    clock.set_local_time(clock.local_time());
    EXPECT_EQ(clock.unix_seconds(), now);
}

TEST(SystemClock, SleepAdvancesTheTickAtLeastAsLongAsAsked) {
    uint32_t before = plat::tick_count();
    plat::sleep_ms(20);
    EXPECT_GE(static_cast<uint32_t>(plat::tick_count() - before), 20u);
    time_t now = time(nullptr);
    EXPECT_GE(plat::clock().unix_seconds(), static_cast<int64_t>(now));
    EXPECT_GE(plat::local_time().year, 2025);
}

}  // namespace
