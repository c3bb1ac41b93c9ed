#include "store/text_convert.h"

CString TextConvertBuffer::ToWide(std::string_view text, unsigned codepage) const {
    return CString::FromCodePage(text, codepage);
}

std::string TextConvertBuffer::ToMultiByte(const CString& text, unsigned codepage) const {
    return text.ToCodePage(codepage);
}

unsigned CodePageFromEncodingName(std::string_view name) {
    return plat::codepage_from_encoding_name(name);
}

namespace {

template <class Text, class Char>
Text join(const Text& first, const Text& second, Char sep) {
    if (first.empty() && second.empty()) return Text(1, sep);
    if (first.empty()) return second;
    if (second.empty()) return first;
    const bool first_ends = first.back() == sep;
    const bool second_starts = second.front() == sep;
    if (first_ends && second_starts) return first + second.substr(1);
    if (first_ends || second_starts) return first + second;
    return first + sep + second;
}

}  // namespace

std::string JoinPath(const std::string& first, const std::string& second) {
    return join(first, second, '/');
}

CString JoinPath(const CString& first, const CString& second) {
    const std::u16string a(first.GetString(), static_cast<size_t>(first.GetLength()));
    const std::u16string b(second.GetString(), static_cast<size_t>(second.GetLength()));
    const std::u16string joined = join(a, b, u'/');
    return CString(joined.c_str());
}
