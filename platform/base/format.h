#pragma once
// Type-safe printf-style formatting. Each argument is captured with its type, so a conversion
// that does not match its argument prints the argument sensibly instead of reading garbage:
// %d of a string prints the string, %s of a number prints it in decimal, a missing argument
// prints nothing. Flags "-+ #0", width, precision and '*' work as in printf; length modifiers
// (h, l, ll, I64, z, ...) are accepted and ignored since the argument's own type decides. %n
// writes nothing; an unknown or unfinished conversion is copied as written. Widths and
// precisions count UTF-16 units and are capped at 4096.
#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace plat {

struct FormatArg {
    enum class Kind : unsigned char { Signed, Unsigned, Real, Char, Text8, Text16, Pointer };
    Kind kind = Kind::Signed;
    unsigned char bytes = sizeof(int);  // width of an integer type: %x of int -1 is ffffffff
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    char32_t c = 0;
    const void* p = nullptr;
    std::string_view s8;  // UTF-8
    std::u16string_view s16;
    bool null_text = false;
};

// Any type with a view() giving UTF-16 (CString) formats as text.
template <class T>
concept HasUtf16View = requires(const T& t) {
    { t.view() } -> std::convertible_to<std::u16string_view>;
};

template <class T>
FormatArg make_format_arg(const T& v) {
    using D = std::decay_t<T>;
    FormatArg a;
    if constexpr (std::is_array_v<T>) {
        const std::remove_extent_t<T>* first = v;
        return make_format_arg(first);
    } else if constexpr (std::is_same_v<D, bool>) {
        a.i = v ? 1 : 0;
    } else if constexpr (std::is_same_v<D, char> || std::is_same_v<D, char8_t>) {
        a.kind = FormatArg::Kind::Char;
        a.c = static_cast<unsigned char>(v) < 0x80 ? char32_t(v) : char32_t(0xFFFD);
        a.i = static_cast<long long>(v);
    } else if constexpr (std::is_same_v<D, char16_t> || std::is_same_v<D, char32_t> ||
                         std::is_same_v<D, wchar_t>) {
        a.kind = FormatArg::Kind::Char;
        a.c = static_cast<char32_t>(v);
        a.i = static_cast<long long>(static_cast<char32_t>(v));
    } else if constexpr (std::is_enum_v<D>) {
        return make_format_arg(static_cast<std::underlying_type_t<D>>(v));
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
        a.i = static_cast<long long>(v);
        a.bytes = sizeof(D);
    } else if constexpr (std::is_integral_v<D>) {
        a.kind = FormatArg::Kind::Unsigned;
        a.u = static_cast<unsigned long long>(v);
        a.bytes = sizeof(D);
    } else if constexpr (std::is_floating_point_v<D>) {
        a.kind = FormatArg::Kind::Real;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        a.kind = FormatArg::Kind::Text8;
        if (v)
            a.s8 = v;
        else
            a.null_text = true;
    } else if constexpr (std::is_same_v<D, const char16_t*> || std::is_same_v<D, char16_t*>) {
        a.kind = FormatArg::Kind::Text16;
        if (v)
            a.s16 = v;
        else
            a.null_text = true;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        a.kind = FormatArg::Kind::Text8;
        a.s8 = v;
    } else if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
        a.kind = FormatArg::Kind::Text16;
        a.s16 = v;
    } else if constexpr (HasUtf16View<T>) {
        a.kind = FormatArg::Kind::Text16;
        a.s16 = v.view();
    } else if constexpr (std::is_pointer_v<D> || std::is_null_pointer_v<D>) {
        a.kind = FormatArg::Kind::Pointer;
        a.p = static_cast<const void*>(v);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be formatted");
    }
    return a;
}

// Appends `fmt` formatted with `args` to `out`.
void format_append(std::u16string& out, std::u16string_view fmt, const FormatArg* args, std::size_t count);

template <class... Args>
std::u16string format16(std::u16string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> captured{make_format_arg(args)...};
    std::u16string out;
    format_append(out, fmt, captured.data(), captured.size());
    return out;
}

// 8-bit (UTF-8) format and result; 8-bit text arguments are taken as UTF-8.
std::string format_utf8(std::string_view fmt, const FormatArg* args, std::size_t count);

template <class... Args>
std::string format8(std::string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> captured{make_format_arg(args)...};
    return format_utf8(fmt, captured.data(), captured.size());
}

}  // namespace plat
