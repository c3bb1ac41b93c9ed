#pragma once

#include <cstddef>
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

class HighPassFilter;

// The high-pass filter and then agc_process over n samples in place, each result stored as a
// 16-bit sample: the same values as the two stages one after the other, in one loop.
void filter_and_level(HighPassFilter& filter, AgcState& state, int16_t* samples, size_t n);
