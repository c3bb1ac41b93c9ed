#include "app/BoxText.h"

namespace {

// Length of the UTF-8 sequence at p and its code point; 0 when the bytes are not one.
size_t DecodeUtf8(const unsigned char* p, size_t left, char32_t& out) {
    const unsigned char c = p[0];
    if (c < 0x80) {
        out = c;
        return 1;
    }
    size_t n;
    char32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (left < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond the last plane are no characters.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    out = cp;
    return n;
}

}  // namespace

bool IsInvisibleFormatChar(char32_t c) {
    static const struct {
        char32_t first, last;
    } kRanges[] = {
        {0x00AD, 0x00AD}, {0x061C, 0x061C},   {0x180E, 0x180E},   {0x200B, 0x200F},
        {0x202A, 0x202E}, {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
        {0xFFF9, 0xFFFB}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    for (const auto& r : kRanges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

BoxTextResult CleanBoxText(std::string_view text) {
    BoxTextResult result;
    result.text.reserve(text.size() < 1024 ? text.size() : 1024);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t kept = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t n = DecodeUtf8(p + i, text.size() - i, c);
        const bool character = n != 0;
        if (!character) n = 1;  // a stray byte counts as one character and stays as it is
        if (character && IsInvisibleFormatChar(c)) {
            ++result.removed;
        } else if (kept < kMaxBoxTextChars) {
            result.text.append(text.substr(i, n));
            ++kept;
        } else {
            ++result.cut;
        }
        i += n;
    }
    return result;
}
