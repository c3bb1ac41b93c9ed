#include "devicelink/voice_fifo.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

namespace {

TEST(VoiceFifo, HoldsAtMost512AndCountsRoundTheRing) {
    auto fifo = std::make_unique<PcmFifo>();
    fifo->init();
    EXPECT_TRUE(fifo->empty());
    EXPECT_EQ(fifo->count(), 0);
    for (int i = 0; i < 512; ++i) {
        fifo->write_slot().length = i;
        ASSERT_TRUE(fifo->push()) << i;
    }
    EXPECT_TRUE(fifo->full());
    EXPECT_EQ(fifo->count(), 512);
    EXPECT_FALSE(fifo->push());
    EXPECT_EQ(fifo->read_slot().length, 0);
    ASSERT_TRUE(fifo->pop());
    EXPECT_FALSE(fifo->full());
    EXPECT_TRUE(fifo->push());  // one pop makes room for exactly one

    // Read index 500, write index 3: 16 queued.
    auto ring = std::make_unique<PcmFifo>();
    ring->init();
    for (int i = 0; i < 500; ++i) ring->push(), ring->pop();
    for (int i = 0; i < 16; ++i) ring->push();
    EXPECT_EQ(ring->read_index(), 500);
    EXPECT_EQ(ring->write_index(), 3);
    EXPECT_EQ(ring->count(), 16);
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(ring->pop());
    EXPECT_FALSE(ring->pop());
    EXPECT_TRUE(ring->empty());
}

TEST(VoiceFifo, PacketSlotsHold1600Bytes) {
    EXPECT_EQ(PacketFifo::slot_capacity(), 1600u);
    EXPECT_EQ(PcmFifo::slot_capacity(), 320u);
}

std::vector<uint8_t> counting(int n, int from = 0) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), static_cast<uint8_t>(from));
    return v;
}

TEST(PcmRing, KeepsOneByteFreeAndDropsWhatDoesNotFit) {
    auto ring = std::make_unique<PcmRing>();
    ring->init();
    auto big = counting(11521);
    EXPECT_EQ(ring->write(big.data(), 11521), 11520);
    EXPECT_TRUE(ring->full());
    EXPECT_EQ(ring->count(), 11520);
    EXPECT_EQ(ring->write(big.data(), 1), 0);
    std::vector<uint8_t> out(11521);
    EXPECT_EQ(ring->read(out.data(), 11521), 11520);
    EXPECT_EQ(memcmp(out.data(), big.data(), 11520), 0);
    EXPECT_EQ(ring->read(out.data(), 1), 0);
}

TEST(PcmRing, WrapsInTwoPiecesInOrder) {
    // Walk the indices round the ring many times with sizes that do not divide it.
    auto ring = std::make_unique<PcmRing>();
    ring->init();
    uint8_t next_in = 0, next_out = 0;
    for (int round = 0; round < 200; ++round) {
        auto chunk = counting(1152, next_in);
        int took = ring->write(chunk.data(), 1152);
        next_in = static_cast<uint8_t>(next_in + took);
        std::vector<uint8_t> out(320);
        while (ring->count() >= 320) {
            ASSERT_EQ(ring->read(out.data(), 320), 320);
            for (uint8_t b : out) ASSERT_EQ(b, next_out++) << "round " << round;
        }
    }
    // A ring whose read index is not 0 takes up to one byte before it.
    auto r = std::make_unique<PcmRing>();
    r->init();
    auto data = counting(100);
    r->write(data.data(), 100);
    std::vector<uint8_t> sink(40);
    r->read(sink.data(), 40);
    auto fill = counting(20000);
    EXPECT_EQ(r->write(fill.data(), 20000), 11520 - 60);
    EXPECT_TRUE(r->full());
}

}  // namespace
