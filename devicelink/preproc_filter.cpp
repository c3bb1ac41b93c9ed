#include "devicelink/preproc_filter.h"

void HighPassFilter::reset() {
    y2_hi = y2_lo = y1_hi = y1_lo = x0 = x1 = 0;
}

void HighPassFilter::process(int16_t* samples, size_t n) {
    HighPassFilter local = *this;  // the samples could alias the members otherwise
    for (size_t i = 0; i < n; ++i) samples[i] = local.step(samples[i]);
    *this = local;
}
