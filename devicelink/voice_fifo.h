#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Fixed rings between voice intake, decoding and playback. Nothing here allocates; every
// buffer is an array inside its owner. One slot is always kept free, so a ring of N slots
// holds at most N - 1 entries.
template <class Slot, int N = 513>
class SlotRing {
  public:
    static constexpr int kSlots = N;

    void init() {
        read_ = write_ = 0;
        for (auto& s : slots_) s.length = 0;
    }
    bool empty() const { return read_ == write_; }
    bool full() const { return read_ - write_ == 1 || write_ - read_ == N - 1; }
    bool push() {
        if (full()) return false;
        write_ = write_ == N - 1 ? 0 : write_ + 1;
        return true;
    }
    bool pop() {
        if (empty()) return false;
        read_ = read_ == N - 1 ? 0 : read_ + 1;
        return true;
    }
    int count() const {
        if (read_ == write_) return 0;
        return read_ < write_ ? write_ - read_ : write_ - read_ + N;
    }
    Slot& read_slot() { return slots_[read_]; }
    Slot& write_slot() { return slots_[write_]; }
    static constexpr size_t slot_capacity() { return Slot::kCapacity; }
    int read_index() const { return read_; }
    int write_index() const { return write_; }

  private:
    Slot slots_[N] = {};
    int read_ = 0;
    int write_ = 0;
};

// One received payload, kept with the codec it arrived under so that it is decoded by it.
struct PacketSlot {
    static constexpr size_t kCapacity = 1600;
    int32_t length;
    int32_t codec;
    uint8_t bytes[kCapacity];
};

// One decoded 20 ms block: 160 samples at 8000 Hz.
struct PcmSlot {
    static constexpr size_t kCapacity = 320;
    static constexpr size_t kSamples = kCapacity / 2;
    int32_t length;
    int16_t samples[kSamples];
};

using PacketFifo = SlotRing<PacketSlot>;
using PcmFifo = SlotRing<PcmSlot>;

// Decoded MP3 samples waiting to be cut into blocks.
class PcmRing {
  public:
    static constexpr int kSize = 11521;

    void init() {
        memset(bytes_, 0, sizeof bytes_);
        read_ = write_ = 0;
    }
    int count() const {
        if (read_ == write_) return 0;
        return read_ < write_ ? write_ - read_ : write_ - read_ + kSize;
    }
    bool full() const { return read_ - write_ == 1 || write_ - read_ == kSize - 1; }
    // Takes as much as fits and returns that count; the rest is dropped.
    int write(const void* data, int n);
    // Copies out up to n held bytes in order and returns that count.
    int read(void* out, int n);

  private:
    uint8_t bytes_[kSize] = {};
    int read_ = 0;
    int write_ = 0;
};
