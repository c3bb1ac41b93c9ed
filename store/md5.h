#pragma once
// MD5 message digest (RFC 1321).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class Md5 {
  public:
    Md5();
    void Update(const void* data, size_t length);
    void Update(std::string_view text) { Update(text.data(), text.size()); }
    // The 16 digest bytes; the object must be reset (a new one made) before further use.
    void Final(unsigned char digest[16]);

  private:
    void Transform(const unsigned char block[64]);
    uint32_t state_[4];
    uint64_t bit_count_ = 0;
    unsigned char buffer_[64] = {};
};

// 32 lowercase hex characters of the MD5 of the texts joined as they stand.
std::string MakeDigestHex(std::initializer_list<std::string_view> texts);
