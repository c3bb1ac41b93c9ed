#include "devicelink/voice_fifo.h"

#include <algorithm>

int PcmRing::write(const void* data, int n) {
    if (full() || n <= 0) return 0;
    // Free space in at most two pieces, always leaving the byte before read_ unused.
    int first, second;
    if (write_ < read_) {
        first = read_ - 1 - write_;
        second = 0;
    } else if (read_ > 0) {
        first = kSize - write_;
        second = read_ - 1;
    } else {
        first = kSize - 1 - write_;
        second = 0;
    }
    const int take = std::min(n, first + second);
    const auto* in = static_cast<const uint8_t*>(data);
    const int a = std::min(take, first);
    memcpy(bytes_ + write_, in, a);
    if (take > a) memcpy(bytes_, in + a, take - a);
    write_ = (write_ + take) % kSize;
    return take;
}

int PcmRing::read(void* out, int n) {
    const int held = count();
    if (held == 0 || n <= 0) return 0;
    const int take = std::min(n, held);
    const int first = read_ < write_ ? write_ - read_ : kSize - read_;
    const int a = std::min(take, first);
    auto* to = static_cast<uint8_t*>(out);
    memcpy(to, bytes_ + read_, a);
    if (take > a) memcpy(to + a, bytes_, take - a);
    read_ = (read_ + take) % kSize;
    return take;
}
