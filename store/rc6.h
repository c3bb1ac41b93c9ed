#pragma once
// RC6-32/20 block cipher and the string mode the program's credential files use: ECB over the text
// padded with zero bytes to 16, each 32-bit word taken big-endian from the bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class rc6_base {
  public:
    rc6_base() = default;
    virtual ~rc6_base() = default;

    void set_key(const void* key, size_t length);
    // A key text is scheduled with its terminating zero byte, as the files were always written.
    void set_key_text(std::string_view text);

    void encrypt_block(const uint32_t in[4], uint32_t out[4]) const;
    void decrypt_block(const uint32_t in[4], uint32_t out[4]) const;

    // The whole ciphertext of a text: its length rounded up to 16 (no block for an empty text).
    // It may hold any byte, zero included, so it travels with its length.
    std::string encrypt_bytes(std::string_view plain) const;
    // Deciphers whole 16-byte blocks (a short tail is zero-padded first); the plaintext ends at its
    // first zero byte, so the padding disappears.
    std::string decrypt_bytes(std::string_view cipher) const;

    // Zero-terminated forms: out must hold the padded length plus 1 bytes. The returned text ends at
    // the first zero byte of the result, as a C string would.
    std::string encrypt_string(const char* plain, char* out) const;
    std::string decrypt_string(const char* cipher, char* out) const;

  private:
    static constexpr int kRounds = 20;
    uint32_t S_[2 * kRounds + 4] = {};
};

// One cipher per credential file, keyed by the dialog that reads or writes it.
extern rc6_base g_rc6DeviceFile;  // rova.dat
extern rc6_base g_rc6LoginFile;   // user.dat
