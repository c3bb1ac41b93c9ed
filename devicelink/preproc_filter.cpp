#include "devicelink/preproc_filter.h"

#include "devicelink/g729_ops.h"

using namespace g729;

void HighPassFilter::reset() {
    y2_hi = y2_lo = y1_hi = y1_lo = x0 = x1 = 0;
}

void HighPassFilter::process(int16_t* samples, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        Word16 x2 = x1;
        x1 = x0;
        x0 = samples[i];
        Word32 acc = Mpy_32_16(y1_hi, y1_lo, 7807);
        acc = L_add(acc, Mpy_32_16(y2_hi, y2_lo, -3733));
        acc = L_mac(acc, x0, 1899);
        acc = L_mac(acc, x1, -3798);
        acc = L_mac(acc, x2, 1899);
        acc = L_shl(acc, 3);  // Q12 to Q15
        // The coefficients were halved to fit 16 bits; doubling restores the level, and a value
        // that no longer fits saturates instead of wrapping.
        samples[i] = saturate(static_cast<Word32>(g729::round(acc)) * 2);
        y2_hi = y1_hi;
        y2_lo = y1_lo;
        L_Extract(acc, y1_hi, y1_lo);
    }
}
