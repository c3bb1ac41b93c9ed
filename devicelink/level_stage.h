#pragma once

#include <cstdint>

// Automatic gain of the monitored voice: steers a gain so that the output power tracks a
// fixed level, with a boost for quiet input and a cut for very high gain. Single precision
// throughout; built without contraction so results match the reference values bit for bit.
struct AgcState {
    float gain = 1.0f;
    float input_power = 0.0f;
    float output_power = 0.0f;
    float min_gain = -30.0f;
    float max_gain = 30.0f;

    void init() { *this = AgcState{}; }
};

int agc_process(AgcState& state, int16_t sample);
