#pragma once

#include <cstdint>

// The 16/32-bit fixed-point operators of the G.729 pre-processing, with saturation to the
// 32-bit and 16-bit ranges and no overflow flag.
namespace g729 {

using Word16 = int16_t;
using Word32 = int32_t;

constexpr Word32 kMax32 = 0x7FFFFFFF;
constexpr Word32 kMin32 = -kMax32 - 1;

inline Word16 saturate(Word32 a) {
    if (a > 32767) return 32767;
    if (a < -32768) return -32768;
    return static_cast<Word16>(a);
}

inline Word32 L_add(Word32 a, Word32 b) {
    int64_t s = static_cast<int64_t>(a) + b;
    if (s > kMax32) return kMax32;
    if (s < kMin32) return kMin32;
    return static_cast<Word32>(s);
}

inline Word32 L_sub(Word32 a, Word32 b) {
    int64_t s = static_cast<int64_t>(a) - b;
    if (s > kMax32) return kMax32;
    if (s < kMin32) return kMin32;
    return static_cast<Word32>(s);
}

inline Word32 L_mult(Word16 a, Word16 b) {
    Word32 p = static_cast<Word32>(a) * b;
    return p == 0x40000000 ? kMax32 : p * 2;
}

inline Word32 L_mac(Word32 acc, Word16 a, Word16 b) {
    return L_add(acc, L_mult(a, b));
}
inline Word32 L_msu(Word32 acc, Word16 a, Word16 b) {
    return L_sub(acc, L_mult(a, b));
}

Word32 L_shr(Word32 a, int n);

inline Word32 L_shl(Word32 a, int n) {
    if (n <= 0) return n == 0 ? a : L_shr(a, -n);
    for (; n > 0; --n) {
        if (a > 0x3FFFFFFF) return kMax32;
        if (a < -0x40000000) return kMin32;
        a *= 2;
    }
    return a;
}

inline Word32 L_shr(Word32 a, int n) {
    if (n < 0) return L_shl(a, -n);
    if (n > 30) return a < 0 ? -1 : 0;
    return a >> n;
}

inline Word16 extract_h(Word32 a) {
    return static_cast<Word16>(a >> 16);
}
inline Word16 extract_l(Word32 a) {
    return static_cast<Word16>(a);
}
inline Word16 round(Word32 a) {
    return extract_h(L_add(a, 0x8000));
}

inline Word16 mult(Word16 a, Word16 b) {
    return saturate((static_cast<Word32>(a) * b) >> 15);
}

inline Word32 Mpy_32_16(Word16 hi, Word16 lo, Word16 n) {
    return L_mac(L_mult(hi, n), mult(lo, n), 1);
}

inline void L_Extract(Word32 a, Word16& hi, Word16& lo) {
    hi = extract_h(a);
    lo = extract_l(L_msu(L_shr(a, 1), hi, 16384));
}

}  // namespace g729
