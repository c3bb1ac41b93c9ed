#include "devicelink/level_stage.h"

namespace {
constexpr float kNormalise = 3.0517578e-05f;
}

int agc_process(AgcState& state, int16_t sample) {
    float g = state.gain;
    float p_in = state.input_power;
    float p_out = state.output_power;

    const float xf = static_cast<float>(sample);
    const float xn = xf * kNormalise;
    p_in = 0.96875f * p_in + 0.03125f * (xn * xn);
    g = g * (1.0f + (0.3f - p_out) * (p_in * 0.03125f) / (p_in + 0.005f));
    if (g > state.max_gain)
        g = state.max_gain;
    else if (g < state.min_gain)
        g = state.min_gain;

    float y = g * xf;
    if (g > 20.0f || g < -20.0f) y = y * 0.625f;
    y = y * 0.5f;
    if (p_in > 0.000005f && p_in < 0.1f) y = y * (1.2f + 4.0f * (0.01f - p_in));

    const float yn = y * kNormalise;
    p_out = 0.96875f * p_out + 0.03125f * 3.0f * (yn * yn);

    if (y > 32767.0f) y = 32767.0f;
    if (y < -32768.0f) y = -32768.0f;
    state.gain = g;
    state.input_power = p_in;
    state.output_power = p_out;
    return static_cast<int>(y);
}
