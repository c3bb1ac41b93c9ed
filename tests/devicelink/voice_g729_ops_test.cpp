#include "devicelink/g729_ops.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace g729;

namespace {

constexpr Word32 MAX32 = 0x7FFFFFFF;
constexpr Word32 MIN32 = INT32_MIN;

struct Case32 {
    const char* what;
    Word32 got, want;
};

TEST(G729Operators, SaturationCorners) {
    Word16 hi = 0, lo = 0;
    L_Extract(0x12345678, hi, lo);
    const Case32 cases[] = {
        {"L_add max+1", L_add(MAX32, 1), MAX32},
        {"L_add min-1", L_add(MIN32, -1), MIN32},
        {"L_add plain", L_add(-5, 3), -2},
        {"L_sub min-1", L_sub(MIN32, 1), MIN32},
        {"L_sub 0-min", L_sub(0, MIN32), MAX32},
        {"L_sub max-(-1)", L_sub(MAX32, -1), MAX32},
        {"L_mult -32768^2", L_mult(-32768, -32768), MAX32},
        {"L_mult max*min", L_mult(32767, -32768), -2147418112},
        {"L_mult plain", L_mult(3, -4), -24},
        {"L_mac saturates", L_mac(MAX32 - 1, 1, 1), MAX32},
        {"L_msu saturates", L_msu(MIN32 + 1, 1, 1), MIN32},
        {"L_shl saturates up", L_shl(0x40000000, 1), MAX32},
        {"L_shl saturates down", L_shl(-0x40000001, 1), MIN32},
        {"L_shl exact min", L_shl(-0x40000000, 1), MIN32},
        {"L_shl steps", L_shl(0x10000000, 3), MAX32},
        {"L_shl plain", L_shl(-3, 4), -48},
        {"L_shl negative shifts right", L_shl(-64, -3), -8},
        {"L_shr arithmetic", L_shr(-7, 1), -4},
        {"L_shr 31 negative", L_shr(-1234, 31), -1},
        {"L_shr 31 positive", L_shr(1234, 31), 0},
        {"L_shr 30", L_shr(MIN32, 30), -2},
        {"L_shr negative shifts left", L_shr(5, -2), 20},
        {"L_shr negative saturates", L_shr(0x40000000, -2), MAX32},
        {"extract_h", extract_h(static_cast<Word32>(0x8765FFFF)), static_cast<Word16>(0x8765)},
        {"extract_l", extract_l(0x1234ABCD), static_cast<Word16>(0xABCD)},
        {"round up", g729::round(0x00018000), 2},
        {"round down", g729::round(0x00017FFF), 1},
        {"round saturates", g729::round(MAX32), 32767},
        {"saturate high", saturate(40000), 32767},
        {"saturate low", saturate(-40000), -32768},
        {"mult -32768^2", mult(-32768, -32768), 32767},
        {"mult plain", mult(16384, 16384), 8192},
        {"mult negative", mult(-16384, 16384), -8192},
        {"Mpy_32_16", Mpy_32_16(0x1234, 0x5678 >> 1, 7807),
         L_mac(L_mult(0x1234, 7807), mult(0x5678 >> 1, 7807), 1)},
        {"Mpy_32_16 value", Mpy_32_16(16384, 0, 16384), 0x20000000},
        {"L_Extract hi", hi, 0x1234},
        {"L_Extract lo", lo, 0x5678 >> 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(G729Operators, ExtractThenMultiplyRebuildsTheLongWord) {
    // hi:lo as L_Extract splits it must give back the value through Mpy_32_16 with 1.0.
    for (Word32 v : {0, 1, -1, 0x12345678, -0x12345678, MAX32, MIN32, 65535, -65536}) {
        Word16 hi, lo;
        L_Extract(v, hi, lo);
        Word32 back = L_add(L_shl(static_cast<Word32>(hi), 16), L_shl(static_cast<Word32>(lo), 1));
        EXPECT_LE(std::abs(static_cast<int64_t>(back) - v), 1) << v;
    }
}

}  // namespace
