#pragma once

#include <cstddef>
#include <cstdint>

// Second-order pole/zero high-pass (140 Hz) run over decoded voice before the level stage,
// followed by a doubling of each sample. The state carries across calls.
class HighPassFilter {
  public:
    void reset();
    void process(int16_t* samples, size_t n);

    // One sample. Loops run it on a local copy of the filter, so that the state stays in
    // registers, and store the copy back at the end.
    inline int16_t step(int16_t sample);

    int16_t y2_hi = 0, y2_lo = 0, y1_hi = 0, y1_lo = 0, x0 = 0, x1 = 0;
};

// The G.729 pre-processing filter, step for step as its basic operators compute it, with the
// saturation left out where it can never act. The bounds: lo words are the low 15 bits of the
// state (0..32767), so mult(lo, c) stays within 16 bits; every partial sum of acc stays below
// 2 * 32768 * (7807 + 3733 + 1899 + 3798 + 1899) plus small terms, about 1.26e9 < 2^31, so
// L_mult, L_mac and L_add never saturate here. Only the shift, the rounding and the doubling can
// leave their range, and they saturate as the operators do.
inline int16_t HighPassFilter::step(int16_t sample) {
    const int32_t x2 = x1;
    x1 = x0;
    x0 = sample;
    // Mpy_32_16(hi, lo, c) = 2 * hi * c + 2 * ((lo * c) >> 15)
    int32_t acc = 2 * (y1_hi * 7807 + ((y1_lo * 7807) >> 15));
    acc += 2 * (y2_hi * -3733 + ((y2_lo * -3733) >> 15));
    acc += 2 * (x0 * 1899 + x1 * -3798 + x2 * 1899);
    // L_shl(acc, 3): Q12 to Q15, saturated.
    constexpr int32_t kMax = 0x7FFFFFFF, kMin = -kMax - 1;
    if (acc > kMax / 8)
        acc = kMax;
    else if (acc < kMin / 8)
        acc = kMin;
    else
        acc *= 8;
    // round(acc): the upper word of acc + 0x8000, saturated.
    const int32_t rounded = acc > kMax - 0x8000 ? 32767 : (acc + 0x8000) >> 16;
    y2_hi = y1_hi;
    y2_lo = y1_lo;
    // L_Extract: hi the upper 16 bits, lo the next 15.
    y1_hi = static_cast<int16_t>(acc >> 16);
    y1_lo = static_cast<int16_t>((acc >> 1) & 0x7FFF);
    // The coefficients were halved to fit 16 bits; doubling restores the level, and a value that
    // no longer fits saturates instead of wrapping.
    const int32_t doubled = rounded * 2;
    return static_cast<int16_t>(doubled > 32767 ? 32767 : doubled < -32768 ? -32768 : doubled);
}
