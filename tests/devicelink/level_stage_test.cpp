#include "devicelink/level_stage.h"

#include "devicelink/g729_ops.h"
#include "devicelink/preproc_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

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

namespace {

// The filter as the G.729 operators compute it, one operator at a time: what the block loop
// must reproduce bit for bit.
struct OperatorFilter {
    g729::Word16 y2_hi = 0, y2_lo = 0, y1_hi = 0, y1_lo = 0, x0 = 0, x1 = 0;
    int16_t step(int16_t sample) {
        using namespace g729;
        Word16 x2 = x1;
        x1 = x0;
        x0 = sample;
        Word32 acc = Mpy_32_16(y1_hi, y1_lo, 7807);
        acc = L_add(acc, Mpy_32_16(y2_hi, y2_lo, -3733));
        acc = L_mac(acc, x0, 1899);
        acc = L_mac(acc, x1, -3798);
        acc = L_mac(acc, x2, 1899);
        acc = L_shl(acc, 3);
        const int16_t out = saturate(static_cast<Word32>(g729::round(acc)) * 2);
        y2_hi = y1_hi;
        y2_lo = y1_lo;
        L_Extract(acc, y1_hi, y1_lo);
        return out;
    }
};

// Inputs that reach every corner: full-scale square waves (the filter's shift and doubling
// saturate), random words, speech-like tones, near-silence and silence.
std::vector<int16_t> hard_input(uint32_t seed, size_t n) {
    std::vector<int16_t> x(n);
    uint32_t r = seed;
    for (size_t i = 0; i < n; ++i) {
        r = r * 1664525u + 1013904223u;
        switch ((i / 800) % 5) {
            case 0:
                x[i] = (i / 40) % 2 ? 32767 : -32768;
                break;
            case 1:
                x[i] = static_cast<int16_t>(r >> 16);
                break;
            case 2:
                x[i] = static_cast<int16_t>(9000 * std::sin(i * 0.2) + 4000 * std::sin(i * 1.3));
                break;
            case 3:
                x[i] = static_cast<int16_t>(static_cast<int>(r >> 29) - 4);
                break;
            default:
                x[i] = 0;
                break;
        }
    }
    return x;
}

TEST(LevelStage, BlockLoopGivesTheSameSamplesAndStatesAsTheStagesOneByOne) {
    const struct {
        float gain, input_power, output_power;
    } starts[] = {{1.0f, 0.0f, 0.0f}, {29.5f, 0.0001f, 0.01f}, {-25.0f, 0.05f, 500.0f}, {0.0f, 0.0f, 0.0f}};
    for (uint32_t seed : {1u, 2u, 3u})
        for (const auto& start : starts) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " gain " << start.gain);
            const std::vector<int16_t> x = hard_input(seed, 16000);
            OperatorFilter ref_filter;
            AgcState ref_state;
            ref_state.gain = start.gain, ref_state.input_power = start.input_power;
            ref_state.output_power = start.output_power;
            HighPassFilter filter;
            AgcState state = ref_state;
            std::vector<int16_t> got = x;
            for (size_t at = 0; at < x.size(); at += 160) {
                filter_and_level(filter, state, got.data() + at, 160);
                for (size_t i = at; i < at + 160; ++i) {
                    const int16_t want = static_cast<int16_t>(agc_process(ref_state, ref_filter.step(x[i])));
                    ASSERT_EQ(got[i], want) << "sample " << i;
                }
                ASSERT_EQ(state.gain, ref_state.gain);
                ASSERT_EQ(state.input_power, ref_state.input_power);
                ASSERT_EQ(state.output_power, ref_state.output_power);
                ASSERT_EQ(filter.y1_hi, ref_filter.y1_hi);
                ASSERT_EQ(filter.y1_lo, ref_filter.y1_lo);
                ASSERT_EQ(filter.y2_hi, ref_filter.y2_hi);
                ASSERT_EQ(filter.y2_lo, ref_filter.y2_lo);
            }
            // The plain filter too.
            OperatorFilter again;
            HighPassFilter plain;
            std::vector<int16_t> filtered = x;
            plain.process(filtered.data(), filtered.size());
            for (size_t i = 0; i < x.size(); ++i) ASSERT_EQ(filtered[i], again.step(x[i])) << "sample " << i;
        }
}

}  // namespace
