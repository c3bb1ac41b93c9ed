#include "platform/base/xml_text.h"

#include <cstring>

namespace plat {

namespace {

// Length of a well-formed UTF-8 sequence at p (RFC 3629: no overlong forms, no surrogates,
// nothing above U+10FFFF), 0 when it is not one.
size_t utf8_sequence(const unsigned char* p, size_t left) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (left < n) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

// Skips to just past `end`, or to the end of the text.
size_t skip_past(std::string_view text, size_t i, std::string_view end) {
    const size_t at = text.find(end, i);
    return at == std::string_view::npos ? text.size() : at + end.size();
}

// The deepest nesting of elements. Errs on the deep side where the markup is malformed, which
// only makes a refusal likelier; comments, CDATA, declarations and quoted attribute values are
// stepped over so their '<' and '>' do not count.
int nesting_depth(std::string_view text, int stop_at) {
    int depth = 0, deepest = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (text.compare(i, 4, "<!--") == 0) {
            i = skip_past(text, i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = skip_past(text, i + 9, "]]>");
        } else if (text.compare(i, 2, "<?") == 0) {
            i = skip_past(text, i + 2, "?>");
        } else if (text.compare(i, 2, "<!") == 0) {
            i = skip_past(text, i + 2, ">");
        } else if (text.compare(i, 2, "</") == 0) {
            if (depth > 0) --depth;
            i = skip_past(text, i + 2, ">");
        } else {
            // A start tag: to its '>' outside quotes; "/>" closes it at once.
            char quote = 0;
            size_t j = i + 1;
            for (; j < text.size(); ++j) {
                const char c = text[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            const bool empty = j < text.size() && text[j - 1] == '/';
            if (!empty && ++depth > deepest) {
                deepest = depth;
                if (deepest > stop_at) return deepest;
            }
            i = j + 1;
        }
    }
    return deepest;
}

}  // namespace

std::string xml_text_problem(std::string_view text, const XmlLimits& limits) {
    if (text.size() > limits.max_bytes) return "larger than " + std::to_string(limits.max_bytes) + " bytes";
    if (std::memchr(text.data(), 0, text.size())) return "holds a zero byte";
    if (limits.utf8) {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        for (size_t i = 0; i < text.size();) {
            const size_t n = utf8_sequence(p + i, text.size() - i);
            if (!n) return "not valid UTF-8 at byte " + std::to_string(i);
            i += n;
        }
    }
    if (nesting_depth(text, limits.max_depth) > limits.max_depth)
        return "elements nested deeper than " + std::to_string(limits.max_depth);
    return {};
}

std::string xml_parse_buffer(std::string_view text) {
    std::string buffer(text.size() + 8, '\0');
    std::memcpy(buffer.data(), text.data(), text.size());
    return buffer;
}

}  // namespace plat
