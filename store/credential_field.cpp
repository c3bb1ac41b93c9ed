#include "store/credential_field.h"

#include "store/rc6.h"

namespace {

constexpr std::string_view kHexMark = "hex:";

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string EncodeCredentialField(std::string_view cipher, std::string_view separators) {
    bool raw_safe = true;
    for (char c : cipher)
        if (c == '\0' || c == '\n' || c == '\r' || separators.find(c) != std::string_view::npos)
            raw_safe = false;
    if (raw_safe) return std::string(cipher);
    static const char kHex[] = "0123456789abcdef";
    std::string out(kHexMark);
    for (unsigned char c : cipher) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

std::optional<std::string> DecodeCredentialField(std::string_view field) {
    if (field.size() % 16 == 0 || field.substr(0, kHexMark.size()) != kHexMark) return std::string(field);
    std::string_view hex = field.substr(kHexMark.size());
    if (hex.size() % 2) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = hex_digit(hex[i]), lo = hex_digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi << 4 | lo);
    }
    return out;
}

std::string_view StripLineEnd(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    // A raw ciphertext is whole 16-byte blocks and may end in CR itself; the hex form never has
    // such a length. So a CR is a line end (files written in text mode) only when it breaks the
    // block length.
    if (!line.empty() && line.back() == '\r' && line.size() % 16 != 0) line.remove_suffix(1);
    return line;
}

std::string EncipherCredential(const rc6_base& cipher, std::string_view plain, std::string_view separators) {
    return EncodeCredentialField(cipher.encrypt_bytes(plain), separators);
}

std::optional<std::string> DecipherCredential(const rc6_base& cipher, std::string_view field) {
    auto bytes = DecodeCredentialField(field);
    if (!bytes) return std::nullopt;
    return cipher.decrypt_bytes(*bytes);
}
