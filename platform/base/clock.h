#pragma once
// Time as the program sees it: a wrapping millisecond tick, wall-clock local time and sleeps.
// Everything goes through plat::clock() so tests can put a ManualClock in its place.

#include <cstdint>
#include <mutex>

namespace plat {

struct LocalTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int day_of_week = 4;  // 0 = Sunday
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps at 2^32.
    virtual uint32_t tick_ms() = 0;
    virtual LocalTime local_time() = 0;
    virtual int64_t unix_seconds() = 0;
    virtual void sleep_ms(int ms) = 0;
};

// The clock in use: the system clock unless a test replaced it.
Clock& clock();
// Replaces the clock for the whole process; nullptr restores the system clock. The caller keeps
// the clock alive until it is replaced again.
void set_clock_for_testing(Clock* clock);

uint32_t tick_count();
void sleep_ms(int ms);
LocalTime local_time();
// The local calendar time of a moment given in seconds since 1970-01-01 00:00 UTC.
LocalTime local_time_at(int64_t unix_seconds);

// A clock for tests: time stands still until set or advanced; sleep_ms advances it at once.
// Local time follows the process's time zone, so it agrees with file times and unix_seconds().
// Starts at 2025-01-01 00:00:00.000 local time with tick 0.
class ManualClock : public Clock {
  public:
    ManualClock();
    uint32_t tick_ms() override;
    LocalTime local_time() override;
    int64_t unix_seconds() override;
    void sleep_ms(int ms) override;

    void set_tick(uint32_t tick);
    // Sets the wall clock from a local date and time (day_of_week is ignored).
    void set_local_time(const LocalTime& time);
    void set_unix_seconds(int64_t seconds);
    // Moves tick and wall clock forward together.
    void advance_ms(int64_t ms);

  private:
    std::mutex mutex_;
    uint32_t tick_ = 0;
    int64_t unix_ms_ = 0;
};

}  // namespace plat
