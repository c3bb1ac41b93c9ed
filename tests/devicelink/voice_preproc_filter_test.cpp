#include "devicelink/preproc_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The same filter in double precision: b = {1899, -3798, 1899} / 4096,
// a = {7807, -3733} / 4096, output doubled.
std::vector<double> reference(const std::vector<int16_t>& x) {
    std::vector<double> out;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (int16_t s : x) {
        double y = (1899.0 * s - 3798.0 * x1 + 1899.0 * x2 + 7807.0 * y1 - 3733.0 * y2) / 4096.0;
        x2 = x1;
        x1 = s;
        y2 = y1;
        y1 = y;
        out.push_back(2.0 * y);
    }
    return out;
}

std::vector<int16_t> speech_like(size_t n) {
    std::vector<int16_t> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = static_cast<int16_t>(6000 * std::sin(i * 0.31) + 3000 * std::sin(i * 0.047 + 1) +
                                    1500 * std::sin(i * 1.9) + 800);
    return x;
}

TEST(HighPassFilter, FollowsTheDoublePrecisionFilterAcrossBlocks) {
    auto x = speech_like(1600);
    auto want = reference(x);
    HighPassFilter f;
    std::vector<int16_t> y = x;
    for (size_t at = 0; at < y.size(); at += 160) f.process(y.data() + at, 160);  // state carries
    for (size_t i = 0; i < y.size(); ++i) ASSERT_NEAR(y[i], want[i], 2.0) << "sample " << i;
}

TEST(HighPassFilter, ZeroBlockStaysZeroAndResetClearsState) {
    HighPassFilter f;
    std::vector<int16_t> z(160, 0);
    f.process(z.data(), z.size());
    EXPECT_TRUE(std::all_of(z.begin(), z.end(), [](int16_t s) { return s == 0; }));

    std::vector<int16_t> loud(160, 12000);
    f.process(loud.data(), loud.size());
    f.reset();
    EXPECT_EQ(f.y1_hi | f.y1_lo | f.y2_hi | f.y2_lo | f.x0 | f.x1, 0);
    f.process(z.data(), z.size());
    EXPECT_TRUE(std::all_of(z.begin(), z.end(), [](int16_t s) { return s == 0; }));
}

TEST(HighPassFilter, RemovesDirectCurrent) {
    HighPassFilter f;
    std::vector<int16_t> dc(8000, 5000);
    f.process(dc.data(), dc.size());
    EXPECT_GT(dc[0], 4000);  // the step passes first
    for (size_t i = 4000; i < dc.size(); ++i) ASSERT_LE(std::abs(dc[i]), 2) << i;
}

TEST(HighPassFilter, DoublingSaturatesInsteadOfWrapping) {
    // A full-scale step: the halved output exceeds 16383, so the doubled value must clamp.
    HighPassFilter f;
    std::vector<int16_t> x = {0, 0, 32767, -32768, 32767, -32768, 32767, -32768};
    auto want = reference(x);
    f.process(x.data(), x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        double clamped = std::clamp(want[i], -32768.0, 32767.0);
        EXPECT_NEAR(x[i], clamped, 2.0) << i;
    }
    EXPECT_EQ(x[3], -32768);
    EXPECT_EQ(x[5], -32768);
}

}  // namespace
