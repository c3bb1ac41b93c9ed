#include "devicelink/level_stage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LevelStage, ExampleValuesFromTheInitialState) {
    AgcState s;
    EXPECT_EQ(agc_process(s, 0), 0);
    EXPECT_EQ(s.gain, 1.0f);
    EXPECT_EQ(s.input_power, 0.0f);
    EXPECT_EQ(s.output_power, 0.0f);

    AgcState a;
    EXPECT_EQ(agc_process(a, 1000), 619);

    AgcState b;
    EXPECT_EQ(agc_process(b, -32768), -18415);
    EXPECT_FLOAT_EQ(b.gain, 1.0080819f);
    EXPECT_FLOAT_EQ(b.input_power, 0.03125f);
    EXPECT_EQ(b.min_gain, -30.0f);
    EXPECT_EQ(b.max_gain, 30.0f);
}

TEST(LevelStage, GainLimitsAndHighGainCut) {
    struct Case {
        float gain;
        int16_t x;
        int want;
    };
    // Input power after one sample of 100 from 0 is about 3e-7: no step-7 factor applies.
    const Case cases[] = {
        {30.0f, 32767, 32767},    // at the maximum, full scale clamps high
        {30.0f, -32768, -32768},  // and low
        {25.0f, 100, 781},        // above 20: 0.625 before the halving
        {19.99f, 100, 999},       // just under 20 after the update: no cut
        {-25.0f, 100, -781},      // below -20 also cut
    };
    for (const auto& c : cases) {
        AgcState s;
        s.gain = c.gain;
        EXPECT_EQ(agc_process(s, c.x), c.want) << c.gain << " " << c.x;
        EXPECT_LE(s.gain, s.max_gain);
        EXPECT_GE(s.gain, s.min_gain);
    }
    // The output power is taken before the clamp: a clamped full-scale sample could add
    // at most 0.09375, the unclamped one about ten times its square.
    AgcState full;
    full.gain = 30.0f;
    agc_process(full, 32767);
    EXPECT_GT(full.output_power, 1.0f);

    AgcState s;
    s.gain = 40.0f;
    agc_process(s, 0);
    EXPECT_EQ(s.gain, 30.0f);
    s.gain = -40.0f;
    agc_process(s, 0);
    EXPECT_EQ(s.gain, -30.0f);
}

// A start power from which one sample x brings the input power exactly onto target.
bool power_landing_on(float target, int16_t x, float& start) {
    const float xn = static_cast<float>(x) * 3.0517578e-05f;
    float p = (target - 0.03125f * (xn * xn)) / 0.96875f;
    for (int step = 0; step < 64; ++step) {
        for (float candidate : {p, std::nextafter(p, 1.0f), std::nextafter(p, 0.0f)})
            if (0.96875f * candidate + 0.03125f * (xn * xn) == target) return start = candidate, true;
        p = std::nextafter(p, step % 2 ? 1.0f : 0.0f);
    }
    return false;
}

TEST(LevelStage, QuietInputFactorExcludesItsLimits) {
    struct Case {
        float limit;
        int16_t x;
        int without_factor;  // the quiet-input factor would give about 423 and 62
    };
    for (const Case& c : {Case{0.1f, 1000, 504}, Case{0.000005f, 100, 50}}) {
        AgcState s;
        ASSERT_TRUE(power_landing_on(c.limit, c.x, s.input_power)) << c.limit;
        EXPECT_EQ(agc_process(s, c.x), c.without_factor) << c.limit;
        EXPECT_EQ(s.input_power, c.limit);
    }
}

TEST(LevelStage, GainRisesOnQuietSpeechAndFallsOnLoud) {
    AgcState quiet;
    for (int i = 0; i < 8000; ++i) agc_process(quiet, static_cast<int16_t>(i % 2 ? 300 : -300));
    EXPECT_GT(quiet.gain, 1.0f);
    AgcState loud;
    loud.gain = 10.0f;
    for (int i = 0; i < 8000; ++i) agc_process(loud, static_cast<int16_t>(i % 2 ? 20000 : -20000));
    EXPECT_LT(loud.gain, 10.0f);
}

}  // namespace
