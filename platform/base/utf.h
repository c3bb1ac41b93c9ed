#pragma once
// UTF-8 / UTF-16 conversion of the base layer. Invalid input becomes U+FFFD (one per maximal
// ill-formed subsequence of UTF-8; one per lone surrogate of UTF-16).
#include <string>
#include <string_view>
#include <vector>

namespace plat {

std::u16string utf8_to_utf16(std::string_view utf8);
std::string utf16_to_utf8(std::u16string_view text);
std::vector<char32_t> utf16_to_code_points(std::u16string_view text);

// One code point as UTF-8 (a surrogate or a value past U+10FFFF as U+FFFD).
void append_utf8(std::string& out, char32_t cp);

inline void append_utf16(std::u16string& out, char32_t cp) {
    if (cp >= 0xD800 && (cp <= 0xDFFF || cp > 0x10FFFF)) cp = 0xFFFD;
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

}  // namespace plat
