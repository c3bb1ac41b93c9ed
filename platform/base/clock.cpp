#include "platform/base/clock.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace plat {
namespace {

LocalTime to_local(int64_t unix_ms) {
    time_t seconds = static_cast<time_t>(unix_ms / 1000);
    int ms = static_cast<int>(unix_ms % 1000);
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
    struct tm tm_local {};
    localtime_r(&seconds, &tm_local);
    LocalTime t;
    t.year = tm_local.tm_year + 1900;
    t.month = tm_local.tm_mon + 1;
    t.day = tm_local.tm_mday;
    t.hour = tm_local.tm_hour;
    t.minute = tm_local.tm_min;
    t.second = tm_local.tm_sec;
    t.millisecond = ms;
    t.day_of_week = tm_local.tm_wday;
    return t;
}

int64_t from_local(const LocalTime& t) {
    struct tm tm_local {};
    tm_local.tm_year = t.year - 1900;
    tm_local.tm_mon = t.month - 1;
    tm_local.tm_mday = t.day;
    tm_local.tm_hour = t.hour;
    tm_local.tm_min = t.minute;
    tm_local.tm_sec = t.second;
    tm_local.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&tm_local)) * 1000 + t.millisecond;
}

class SystemClock : public Clock {
  public:
    uint32_t tick_ms() override {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    LocalTime local_time() override {
        // The calendar fields change once a second; working them out (time zone rules included)
        // costs more than the rest of a log line's stamp, and a line is written per datagram.
        thread_local int64_t cached_second = INT64_MIN;
        thread_local LocalTime cached;
        const int64_t ms = unix_ms();
        const int64_t second = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        if (second != cached_second) {
            cached = to_local(second * 1000);
            cached_second = second;
        }
        LocalTime now = cached;
        now.millisecond = static_cast<int>(ms - second * 1000);
        return now;
    }
    int64_t unix_seconds() override { return unix_ms() / 1000; }
    void sleep_ms(int ms) override {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        else
            std::this_thread::yield();
    }

  private:
    static int64_t unix_ms() {
        auto since = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    }
};

SystemClock g_system_clock;
std::atomic<Clock*> g_clock{nullptr};

}  // namespace

Clock& clock() {
    Clock* current = g_clock.load(std::memory_order_acquire);
    return current ? *current : g_system_clock;
}

void set_clock_for_testing(Clock* replacement) {
    g_clock.store(replacement, std::memory_order_release);
}

uint32_t tick_count() {
    return clock().tick_ms();
}
void sleep_ms(int ms) {
    clock().sleep_ms(ms);
}
LocalTime local_time() {
    return clock().local_time();
}

LocalTime local_time_at(int64_t unix_seconds) {
    return to_local(unix_seconds * 1000);
}

ManualClock::ManualClock() {
    LocalTime start;
    start.year = 2025;
    unix_ms_ = from_local(start);
}

uint32_t ManualClock::tick_ms() {
    std::lock_guard<std::mutex> guard(mutex_);
    return tick_;
}

LocalTime ManualClock::local_time() {
    std::lock_guard<std::mutex> guard(mutex_);
    return to_local(unix_ms_);
}

int64_t ManualClock::unix_seconds() {
    std::lock_guard<std::mutex> guard(mutex_);
    return unix_ms_ >= 0 ? unix_ms_ / 1000 : -((-unix_ms_ + 999) / 1000);
}

void ManualClock::sleep_ms(int ms) {
    if (ms > 0) advance_ms(ms);
    std::this_thread::yield();  // a polling loop under test still lets other threads run
}

void ManualClock::set_tick(uint32_t tick) {
    std::lock_guard<std::mutex> guard(mutex_);
    tick_ = tick;
}

void ManualClock::set_local_time(const LocalTime& time) {
    int64_t ms = from_local(time);
    std::lock_guard<std::mutex> guard(mutex_);
    unix_ms_ = ms;
}

void ManualClock::set_unix_seconds(int64_t seconds) {
    std::lock_guard<std::mutex> guard(mutex_);
    unix_ms_ = seconds * 1000;
}

void ManualClock::advance_ms(int64_t ms) {
    std::lock_guard<std::mutex> guard(mutex_);
    tick_ += static_cast<uint32_t>(ms);  // wraps like the real tick count
    unix_ms_ += ms;
}

}  // namespace plat
