#include "store/rc6.h"

#include <algorithm>
#include <cstring>
#include <vector>

rc6_base g_rc6DeviceFile;
rc6_base g_rc6LoginFile;

namespace {

constexpr uint32_t kP32 = 0xB7E15163;
constexpr uint32_t kQ32 = 0x9E3779B9;

inline uint32_t rotl(uint32_t x, uint32_t n) {
    n &= 31;
    return n ? (x << n) | (x >> (32 - n)) : x;
}
inline uint32_t rotr(uint32_t x, uint32_t n) {
    n &= 31;
    return n ? (x >> n) | (x << (32 - n)) : x;
}

uint32_t load_be(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
void store_be(uint32_t w, unsigned char* p) {
    p[0] = static_cast<unsigned char>(w >> 24);
    p[1] = static_cast<unsigned char>(w >> 16);
    p[2] = static_cast<unsigned char>(w >> 8);
    p[3] = static_cast<unsigned char>(w);
}

}  // namespace

void rc6_base::set_key(const void* key, size_t length) {
    const auto* k = static_cast<const unsigned char*>(key);
    size_t c = std::max<size_t>(1, (length + 3) / 4);
    std::vector<uint32_t> L(c, 0);
    for (size_t i = 0; i < length; ++i) L[i / 4] |= uint32_t(k[i]) << (8 * (i % 4));
    constexpr size_t t = 2 * kRounds + 4;
    S_[0] = kP32;
    for (size_t i = 1; i < t; ++i) S_[i] = S_[i - 1] + kQ32;
    uint32_t A = 0, B = 0;
    size_t i = 0, j = 0;
    for (size_t s = 0; s < 3 * std::max(c, t); ++s) {
        A = S_[i] = rotl(S_[i] + A + B, 3);
        B = L[j] = rotl(L[j] + A + B, A + B);
        i = (i + 1) % t;
        j = (j + 1) % c;
    }
}

void rc6_base::set_key_text(std::string_view text) {
    std::string key(text);
    set_key(key.c_str(), key.size() + 1);
}

void rc6_base::encrypt_block(const uint32_t in[4], uint32_t out[4]) const {
    uint32_t A = in[0], B = in[1] + S_[0], C = in[2], D = in[3] + S_[1];
    for (int i = 1; i <= kRounds; ++i) {
        uint32_t t = rotl(B * (2 * B + 1), 5);
        uint32_t u = rotl(D * (2 * D + 1), 5);
        A = rotl(A ^ t, u) + S_[2 * i];
        C = rotl(C ^ u, t) + S_[2 * i + 1];
        uint32_t a = A;
        A = B;
        B = C;
        C = D;
        D = a;
    }
    out[0] = A + S_[2 * kRounds + 2];
    out[1] = B;
    out[2] = C + S_[2 * kRounds + 3];
    out[3] = D;
}

void rc6_base::decrypt_block(const uint32_t in[4], uint32_t out[4]) const {
    uint32_t A = in[0] - S_[2 * kRounds + 2], B = in[1], C = in[2] - S_[2 * kRounds + 3], D = in[3];
    for (int i = kRounds; i >= 1; --i) {
        uint32_t d = D;
        D = C;
        C = B;
        B = A;
        A = d;
        uint32_t u = rotl(D * (2 * D + 1), 5);
        uint32_t t = rotl(B * (2 * B + 1), 5);
        C = rotr(C - S_[2 * i + 1], t) ^ u;
        A = rotr(A - S_[2 * i], u) ^ t;
    }
    out[0] = A;
    out[1] = B - S_[0];
    out[2] = C;
    out[3] = D - S_[1];
}

namespace {

template <typename Block>
std::string run_blocks(std::string_view data, Block block) {
    std::string buf(data);
    buf.resize((buf.size() + 15) / 16 * 16, '\0');
    for (size_t off = 0; off < buf.size(); off += 16) {
        auto* p = reinterpret_cast<unsigned char*>(&buf[off]);
        uint32_t in[4], out[4];
        for (int w = 0; w < 4; ++w) in[w] = load_be(p + 4 * w);
        block(in, out);
        for (int w = 0; w < 4; ++w) store_be(out[w], p + 4 * w);
    }
    return buf;
}

std::string up_to_zero(const std::string& s) {
    return s.substr(0, std::min(s.find('\0'), s.size()));
}

}  // namespace

std::string rc6_base::encrypt_bytes(std::string_view plain) const {
    return run_blocks(plain, [this](const uint32_t* in, uint32_t* out) { encrypt_block(in, out); });
}

std::string rc6_base::decrypt_bytes(std::string_view cipher) const {
    return up_to_zero(
        run_blocks(cipher, [this](const uint32_t* in, uint32_t* out) { decrypt_block(in, out); }));
}

std::string rc6_base::encrypt_string(const char* plain, char* out) const {
    size_t n = std::strlen(plain);
    if (n == 0) return {};
    std::string c = encrypt_bytes(std::string_view(plain, n));
    std::memcpy(out, c.data(), c.size());
    out[c.size()] = '\0';
    return up_to_zero(c);
}

std::string rc6_base::decrypt_string(const char* cipher, char* out) const {
    size_t n = std::strlen(cipher);
    if (n == 0) return {};
    std::string p = run_blocks(std::string_view(cipher, n),
                               [this](const uint32_t* in, uint32_t* o) { decrypt_block(in, o); });
    std::memcpy(out, p.data(), p.size());
    out[p.size()] = '\0';
    return up_to_zero(p);
}
