#pragma once

#include <cstddef>
#include <cstdint>

// Second-order pole/zero high-pass (140 Hz) run over decoded voice before the level stage,
// followed by a doubling of each sample. The state carries across calls.
class HighPassFilter {
  public:
    void reset();
    void process(int16_t* samples, size_t n);

    int16_t y2_hi = 0, y2_lo = 0, y1_hi = 0, y1_lo = 0, x0 = 0, x1 = 0;
};
