#include "platform/base/cstring.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/base/utf.h"

namespace {

bool is_space(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Simple case mapping for ASCII, Latin-1 and Latin Extended-A (which holds the Turkish and
// Central European letters); other characters stay as they are.
char16_t to_upper(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c >= 0x100 && c <= 0x17F) {
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c & 1) ? c - 1 : c;
    }
    return c;
}

char16_t to_lower(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F || c == 0x178) return c;
        return (c & 1) ? c : c + 1;
    }
    return c;
}

int sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

}  // namespace

CString::CString(const char16_t* text) {
    if (text) s_ = text;
}

CString::CString(const char16_t* text, int length) {
    if (text && length > 0) s_.assign(text, static_cast<size_t>(length));
}

CString::CString(char16_t ch, int repeat) {
    if (repeat > 0) s_.assign(static_cast<size_t>(repeat), ch);
}

CString CString::FromUtf8(std::string_view utf8) {
    return CString(plat::utf8_to_utf16(utf8));
}

CString CString::FromCodePage(std::string_view bytes, unsigned codepage) {
    return CString(plat::to_utf16(bytes, codepage));
}

std::string CString::ToUtf8() const {
    return plat::utf16_to_utf8(s_);
}

std::string CString::ToCodePage(unsigned codepage) const {
    return plat::from_utf16(s_, codepage);
}

char16_t CString::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? s_[static_cast<size_t>(index)] : char16_t(0);
}

void CString::SetAt(int index, char16_t ch) {
    if (index >= 0 && index < GetLength()) s_[static_cast<size_t>(index)] = ch;
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(s_.substr(s_.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    const long long len = GetLength();
    const long long from = std::clamp<long long>(first, 0, len);
    const long long n = std::clamp<long long>(count, 0, len - from);
    return CString(s_.substr(static_cast<size_t>(from), static_cast<size_t>(n)));
}

int CString::Find(char16_t ch, int start) const {
    if (start < 0 || start > GetLength()) return -1;
    const size_t at = s_.find(ch, static_cast<size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const CString& sub, int start) const {
    if (start < 0 || start > GetLength()) return -1;
    const size_t at = s_.find(sub.s_, static_cast<size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char16_t ch) const {
    const size_t at = s_.rfind(ch);
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const CString& set) const {
    const size_t at = s_.find_first_of(set.s_);
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(char16_t from, char16_t to) {
    int n = 0;
    for (auto& c : s_)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const CString& from, const CString& to) {
    if (from.IsEmpty()) return 0;
    int n = 0;
    std::u16string out;
    size_t pos = 0;
    for (size_t at; (at = s_.find(from.s_, pos)) != std::u16string::npos; pos = at + from.s_.size()) {
        out.append(s_, pos, at - pos);
        out += to.s_;
        ++n;
    }
    if (n == 0) return 0;
    out.append(s_, pos, std::u16string::npos);
    s_ = std::move(out);
    return n;
}

int CString::Remove(char16_t ch) {
    const size_t before = s_.size();
    std::erase(s_, ch);
    return static_cast<int>(before - s_.size());
}

int CString::Insert(int index, const CString& text) {
    s_.insert(static_cast<size_t>(std::clamp(index, 0, GetLength())), text.s_);
    return GetLength();
}

int CString::Delete(int index, int count) {
    index = std::max(index, 0);
    if (index < GetLength() && count > 0) s_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}
CString& CString::Trim(char16_t ch) {
    return TrimRight(ch).TrimLeft(ch);
}
CString& CString::Trim(const CString& set) {
    return TrimRight(set).TrimLeft(set);
}

CString& CString::TrimLeft() {
    s_.erase(s_.begin(), std::find_if_not(s_.begin(), s_.end(), is_space));
    return *this;
}

CString& CString::TrimLeft(char16_t ch) {
    return TrimLeft(CString(ch));
}

CString& CString::TrimLeft(const CString& set) {
    s_.erase(0, std::min(s_.find_first_not_of(set.s_), s_.size()));
    return *this;
}

CString& CString::TrimRight() {
    s_.erase(std::find_if_not(s_.rbegin(), s_.rend(), is_space).base(), s_.end());
    return *this;
}

CString& CString::TrimRight(char16_t ch) {
    return TrimRight(CString(ch));
}

CString& CString::TrimRight(const CString& set) {
    const size_t last = s_.find_last_not_of(set.s_);
    s_.erase(last == std::u16string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::MakeUpper() {
    std::transform(s_.begin(), s_.end(), s_.begin(), to_upper);
    return *this;
}

CString& CString::MakeLower() {
    std::transform(s_.begin(), s_.end(), s_.begin(), to_lower);
    return *this;
}

int CString::Compare(const CString& other) const {
    return sign(s_.compare(other.s_));
}

int CString::CompareNoCase(const CString& other) const {
    const size_t n = std::min(s_.size(), other.s_.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t a = to_lower(s_[i]), b = to_lower(other.s_[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    return s_.size() < other.s_.size() ? -1 : s_.size() > other.s_.size() ? 1 : 0;
}
