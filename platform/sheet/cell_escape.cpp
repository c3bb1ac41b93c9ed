#include "platform/sheet/cell_escape.h"

#include "platform/base/utf.h"

namespace plat::sheet {

namespace {

// The code unit of an escape "_xHHHH_" at text[at], or -1.
int escape_at(const std::string& text, size_t at) {
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return -1;
    int unit = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

}  // namespace

std::string decode_escapes(std::string text) {
    if (text.find("_x") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const int unit = escape_at(text, i);
        if (unit <= 0) {
            out += text[i++];
            continue;
        }
        char32_t code = static_cast<char32_t>(unit);
        i += 7;
        if (code >= 0xD800 && code < 0xDC00) {
            const int low = escape_at(text, i);
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
                i += 7;
            }
        }
        append_utf8(out, code);  // a surrogate left alone becomes U+FFFD
    }
    return out;
}

std::string escape_literal_escapes(const std::string& text) {
    if (text.find("_x") == std::string::npos) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (escape_at(text, i) >= 0) out += "_x005F";
        out += text[i];
    }
    return out;
}

}  // namespace plat::sheet
