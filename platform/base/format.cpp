#include "platform/base/format.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "platform/base/utf.h"

namespace plat {
namespace {

// Widths and precisions beyond this are cut, so a stray "%999999999d" cannot exhaust memory.
constexpr int kMaxField = 4096;

using Kind = FormatArg::Kind;

struct Spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    int precision = -1;  // -1: none
};

long long to_signed(const FormatArg& a) {
    switch (a.kind) {
        case Kind::Signed:
        case Kind::Char:
            return a.i;
        case Kind::Unsigned:
            return a.u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                       ? std::numeric_limits<long long>::max()
                       : static_cast<long long>(a.u);
        case Kind::Real:
            if (std::isnan(a.d)) return 0;
            if (a.d >= 9.2e18) return std::numeric_limits<long long>::max();
            if (a.d <= -9.2e18) return std::numeric_limits<long long>::min();
            return static_cast<long long>(a.d);
        default:
            return 0;
    }
}

// As printf reads a signed argument for %u/%x: two's complement in the argument's own width.
unsigned long long to_unsigned(const FormatArg& a) {
    if (a.kind == Kind::Unsigned) return a.u;
    const long long v = to_signed(a);
    if (a.kind == Kind::Real && v < 0) return 0;
    const unsigned long long u = static_cast<unsigned long long>(v);
    return a.bytes >= sizeof(unsigned long long) ? u : u & ((1ULL << (a.bytes * 8)) - 1);
}

int to_int(const FormatArg* a) {
    if (!a) return 0;
    const long long v = to_signed(*a);
    return v > kMaxField ? kMaxField : v < -kMaxField ? -kMaxField : static_cast<int>(v);
}

void append_ascii(std::u16string& out, const std::string& s) {
    for (unsigned char c : s) out += static_cast<char16_t>(c);
}

template <class T>
std::string c_format(const std::string& spec, T value) {
    const int len = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (len <= 0) return {};
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    std::snprintf(buf.data(), buf.size(), spec.c_str(), value);
    buf.resize(static_cast<size_t>(len));
    return buf;
}

// The printf conversion text for `spec` and conversion `conv` with length modifier `length`.
std::string c_spec(const Spec& s, const char* length, char conv, bool with_precision = true) {
    std::string f = "%";
    if (s.left) f += '-';
    if (s.plus) f += '+';
    if (s.space) f += ' ';
    if (s.alt) f += '#';
    if (s.zero) f += '0';
    if (s.width > 0) f += std::to_string(s.width);
    if (with_precision && s.precision >= 0) f += '.' + std::to_string(s.precision);
    f += length;
    f += conv;
    return f;
}

void append_padded(std::u16string& out, std::u16string_view text, const Spec& s) {
    const int pad = s.width - static_cast<int>(text.size());
    if (pad > 0 && !s.left) out.append(static_cast<size_t>(pad), u' ');
    out += text;
    if (pad > 0 && s.left) out.append(static_cast<size_t>(pad), u' ');
}

std::u16string text_of(const FormatArg& a) {
    if (a.null_text) return u"(null)";
    return a.kind == Kind::Text16 ? std::u16string(a.s16) : utf8_to_utf16(a.s8);
}

void append_text(std::u16string& out, const FormatArg& a, const Spec& s) {
    std::u16string text = text_of(a);
    if (s.precision >= 0 && static_cast<size_t>(s.precision) < text.size()) {
        size_t cut = static_cast<size_t>(s.precision);
        if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;  // keep pairs whole
        text.resize(cut);
    }
    append_padded(out, text, s);
}

void append_char(std::u16string& out, char32_t c, const Spec& s) {
    std::u16string one;
    append_utf16(one, c);
    append_padded(out, one, s);
}

void append_integer(std::u16string& out, const FormatArg& a, char conv, const Spec& s) {
    const bool is_signed_conv = conv == 'd' || conv == 'i';
    if (is_signed_conv && !(a.kind == Kind::Unsigned &&
                            a.u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())))
        append_ascii(out, c_format(c_spec(s, "ll", 'd'), to_signed(a)));
    else
        append_ascii(out, c_format(c_spec(s, "ll", is_signed_conv ? 'u' : conv), to_unsigned(a)));
}

void append_real(std::u16string& out, double d, char conv, const Spec& s) {
    append_ascii(out, c_format(c_spec(s, "", conv), d));
}

void append_pointer(std::u16string& out, const void* p, const Spec& s) {
    append_ascii(out, c_format(c_spec(s, "", 'p', false), p));
}

// An argument whose kind does not fit the conversion is printed as its own kind would be,
// padded like a string.
void append_natural(std::u16string& out, const FormatArg& a, const Spec& s) {
    std::u16string text;
    const Spec plain;
    switch (a.kind) {
        case Kind::Signed:
            append_integer(text, a, 'd', plain);
            break;
        case Kind::Unsigned:
            append_integer(text, a, 'u', plain);
            break;
        case Kind::Real:
            append_real(text, a.d, 'g', plain);
            break;
        case Kind::Char:
            append_char(text, a.c, plain);
            break;
        case Kind::Pointer:
            append_pointer(text, a.p, plain);
            break;
        case Kind::Text8:
        case Kind::Text16:
            text = text_of(a);
            break;
    }
    Spec padding;
    padding.width = s.width;
    padding.left = s.left;
    append_padded(out, text, padding);
}

bool is_numeric(Kind k) {
    return k == Kind::Signed || k == Kind::Unsigned || k == Kind::Char || k == Kind::Real;
}

void convert(std::u16string& out, char conv, const FormatArg& a, const Spec& s) {
    switch (conv) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            if (is_numeric(a.kind)) return append_integer(out, a, conv, s);
            break;
        case 'c':
        case 'C':
            if (a.kind == Kind::Char) return append_char(out, a.c, s);
            if (a.kind == Kind::Signed || a.kind == Kind::Unsigned)
                return append_char(out, static_cast<char32_t>(to_unsigned(a) & 0xFFFFFFFF), s);
            break;
        case 's':
        case 'S':
            if (a.kind == Kind::Text8 || a.kind == Kind::Text16) return append_text(out, a, s);
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (a.kind == Kind::Real) return append_real(out, a.d, conv, s);
            if (is_numeric(a.kind)) {
                const double d =
                    a.kind == Kind::Unsigned ? static_cast<double>(a.u) : static_cast<double>(a.i);
                return append_real(out, d, conv, s);
            }
            break;
        case 'p':
            if (a.kind == Kind::Pointer) return append_pointer(out, a.p, s);
            if (a.kind == Kind::Signed || a.kind == Kind::Unsigned) {
                Spec hex = s;
                hex.alt = true;
                return append_integer(out, a, 'x', hex);
            }
            break;
    }
    append_natural(out, a, s);
}

bool is_digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int read_number(std::u16string_view fmt, size_t& i) {
    int v = 0;
    while (i < fmt.size() && is_digit(fmt[i])) {
        if (v <= kMaxField) v = v * 10 + (fmt[i] - u'0');
        ++i;
    }
    return v > kMaxField ? kMaxField : v;
}

}  // namespace

void format_append(std::u16string& out, std::u16string_view fmt, const FormatArg* args, std::size_t count) {
    size_t next = 0;
    auto take = [&]() -> const FormatArg* { return next < count ? &args[next++] : nullptr; };
    const size_t n = fmt.size();
    size_t i = 0;
    while (i < n) {
        const size_t pct = fmt.find(u'%', i);
        if (pct == std::u16string_view::npos) {
            out += fmt.substr(i);
            break;
        }
        out += fmt.substr(i, pct - i);
        i = pct + 1;
        if (i < n && fmt[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        Spec s;
        for (; i < n; ++i) {
            const char16_t c = fmt[i];
            if (c == u'-')
                s.left = true;
            else if (c == u'+')
                s.plus = true;
            else if (c == u' ')
                s.space = true;
            else if (c == u'#')
                s.alt = true;
            else if (c == u'0')
                s.zero = true;
            else
                break;
        }
        if (i < n && fmt[i] == u'*') {
            ++i;
            const int w = to_int(take());
            if (w < 0) s.left = true;
            s.width = w < 0 ? -w : w;
        } else {
            s.width = read_number(fmt, i);
        }
        if (i < n && fmt[i] == u'.') {
            ++i;
            if (i < n && fmt[i] == u'*') {
                ++i;
                const int p = to_int(take());
                s.precision = p < 0 ? -1 : p;
            } else {
                s.precision = read_number(fmt, i);
            }
        }
        // Length modifiers: the argument's type already says how wide it is.
        while (i < n) {
            const char16_t c = fmt[i];
            if (c == u'h' || c == u'l' || c == u'L' || c == u'q' || c == u'j' || c == u'z' || c == u't' ||
                c == u'w') {
                ++i;
            } else if (c == u'I') {
                ++i;
                if (fmt.substr(i, 2) == u"64" || fmt.substr(i, 2) == u"32") i += 2;
            } else {
                break;
            }
        }
        if (i >= n) {  // the format ends inside a conversion: keep the text as written
            out += fmt.substr(pct);
            break;
        }
        const char16_t conv16 = fmt[i++];
        const char conv = conv16 < 0x80 ? static_cast<char>(conv16) : '\0';
        if (conv == 'n') {  // never writes through an argument
            take();
            continue;
        }
        if (conv == '\0' || !std::strchr("diuxXocCsSfFeEgGaAp", conv)) {
            out += fmt.substr(pct, i - pct);
            continue;
        }
        if (const FormatArg* a = take()) convert(out, conv, *a, s);
    }
}

std::string format_utf8(std::string_view fmt, const FormatArg* args, std::size_t count) {
    std::u16string out;
    format_append(out, utf8_to_utf16(fmt), args, count);
    return utf16_to_utf8(out);
}

}  // namespace plat
