#include "devicelink/level_stage.h"

#include "devicelink/preproc_filter.h"

#include <cmath>

namespace {

constexpr float kNormalise = 3.0517578e-05f;  // as a float exactly 2^-15

// One sample, as the level stage defines it; the caller keeps the three moving values.
inline int level_sample(float& g, float& p_in, float& p_out, float min_gain, float max_gain, int16_t sample) {
    const float xf = static_cast<float>(sample);
    const float xn = xf * kNormalise;
    p_in = 0.96875f * p_in + 0.03125f * (xn * xn);
    g = g * (1.0f + (0.3f - p_out) * (p_in * 0.03125f) / (p_in + 0.005f));
    if (g > max_gain)
        g = max_gain;
    else if (g < min_gain)
        g = min_gain;

    float y = g * xf;
    if (g > 20.0f || g < -20.0f) y = y * 0.625f;
    y = y * 0.5f;
    if (p_in > 0.000005f && p_in < 0.1f) y = y * (1.2f + 4.0f * (0.01f - p_in));

    const float yn = y * kNormalise;
    p_out = 0.96875f * p_out + 0.03125f * 3.0f * (yn * yn);

    if (y > 32767.0f) y = 32767.0f;
    if (y < -32768.0f) y = -32768.0f;
    return static_cast<int>(y);
}

// The same sample with two multiplications fewer between one sample's output power and the
// next sample's gain, which is the chain that sets the stage's speed. Halving and the scaling by
// 2^-15 are exact for normal numbers, so they can move behind the other multiplications without
// changing a bit: w = 2y; yn^2 = w^2 * 2^-32. Values so small that a subnormal number could
// appear on either way (|w| < 2^-40, in practice only 0) take the way above.
inline int level_sample_fast(float& g, float& p_in, float& p_out, float min_gain, float max_gain,
                             int16_t sample) {
    const float xf = static_cast<float>(sample);
    const float xn = xf * kNormalise;
    const float p_in_new = 0.96875f * p_in + 0.03125f * (xn * xn);
    float g_new = g * (1.0f + (0.3f - p_out) * (p_in_new * 0.03125f) / (p_in_new + 0.005f));
    if (g_new > max_gain)
        g_new = max_gain;
    else if (g_new < min_gain)
        g_new = min_gain;

    float w = g_new * xf;
    if (g_new > 20.0f || g_new < -20.0f) w = w * 0.625f;
    if (p_in_new > 0.000005f && p_in_new < 0.1f) w = w * (1.2f + 4.0f * (0.01f - p_in_new));
    if (!(std::fabs(w) >= 0x1p-40f)) return level_sample(g, p_in, p_out, min_gain, max_gain, sample);

    g = g_new;
    p_in = p_in_new;
    p_out = 0.96875f * p_out + (w * w) * (0.09375f * 0x1p-32f);
    float y = w * 0.5f;
    if (y > 32767.0f) y = 32767.0f;
    if (y < -32768.0f) y = -32768.0f;
    return static_cast<int>(y);
}

}  // namespace

int agc_process(AgcState& state, int16_t sample) {
    float g = state.gain, p_in = state.input_power, p_out = state.output_power;
    const int y = level_sample(g, p_in, p_out, state.min_gain, state.max_gain, sample);
    state.gain = g;
    state.input_power = p_in;
    state.output_power = p_out;
    return y;
}

void filter_and_level(HighPassFilter& filter, AgcState& state, int16_t* samples, size_t n) {
    // One loop for both stages: the filter's work runs while the level stage waits on its chain.
    HighPassFilter f = filter;
    float g = state.gain, p_in = state.input_power, p_out = state.output_power;
    const float min_gain = state.min_gain, max_gain = state.max_gain;
    for (size_t i = 0; i < n; ++i)
        samples[i] =
            static_cast<int16_t>(level_sample_fast(g, p_in, p_out, min_gain, max_gain, f.step(samples[i])));
    filter = f;
    state.gain = g;
    state.input_power = p_in;
    state.output_power = p_out;
}
