#pragma once
// Closing the manager pauses a second; under a standing clock the pause costs nothing.

#include "platform/base/clock.h"

class StandingClock {
  public:
    StandingClock() { plat::set_clock_for_testing(&clock_); }
    ~StandingClock() { plat::set_clock_for_testing(nullptr); }
    StandingClock(const StandingClock&) = delete;
    StandingClock& operator=(const StandingClock&) = delete;

  private:
    plat::ManualClock clock_;
};
