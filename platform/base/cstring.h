#pragma once
// TEMPORARY stand-in so the ui layer builds before the real text class lands; replaced on merge.
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char16_t* s) : s_(s ? s : u"") {}
    CString(std::u16string s) : s_(std::move(s)) {}
    CString(const char16_t* s, int n) : s_(s, static_cast<size_t>(n)) {}
    int GetLength() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    void Empty() { s_.clear(); }
    const char16_t* GetString() const { return s_.c_str(); }
    operator const char16_t*() const { return s_.c_str(); }
    char16_t GetAt(int i) const { return s_[static_cast<size_t>(i)]; }
    int Compare(const CString& o) const { return s_.compare(o.s_); }
    bool operator==(const CString& o) const { return s_ == o.s_; }
    bool operator==(const char16_t* o) const { return s_ == (o ? o : u""); }
    CString operator+(const CString& o) const { return CString(s_ + o.s_); }
    CString& operator+=(const CString& o) { s_ += o.s_; return *this; }
    static CString FromUtf8(std::string_view u8) {
        std::u16string out;
        for (size_t i = 0; i < u8.size();) {
            unsigned char c = static_cast<unsigned char>(u8[i]);
            char32_t cp; int n;
            if (c < 0x80) { cp = c; n = 1; }
            else if ((c >> 5) == 6) { cp = c & 0x1f; n = 2; }
            else if ((c >> 4) == 14) { cp = c & 0x0f; n = 3; }
            else { cp = c & 0x07; n = 4; }
            if (i + n > u8.size()) break;
            for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(u8[i + k]) & 0x3f);
            i += static_cast<size_t>(n);
            if (cp >= 0x10000) { cp -= 0x10000; out += char16_t(0xd800 + (cp >> 10)); out += char16_t(0xdc00 + (cp & 0x3ff)); }
            else out += char16_t(cp);
        }
        return CString(out);
    }
    std::string ToUtf8() const {
        std::string out;
        for (size_t i = 0; i < s_.size(); ++i) {
            char32_t cp = s_[i];
            if (cp >= 0xd800 && cp < 0xdc00 && i + 1 < s_.size()) cp = 0x10000 + ((cp - 0xd800) << 10) + (s_[++i] - 0xdc00);
            if (cp < 0x80) out += char(cp);
            else if (cp < 0x800) { out += char(0xc0 | (cp >> 6)); out += char(0x80 | (cp & 0x3f)); }
            else if (cp < 0x10000) { out += char(0xe0 | (cp >> 12)); out += char(0x80 | ((cp >> 6) & 0x3f)); out += char(0x80 | (cp & 0x3f)); }
            else { out += char(0xf0 | (cp >> 18)); out += char(0x80 | ((cp >> 12) & 0x3f)); out += char(0x80 | ((cp >> 6) & 0x3f)); out += char(0x80 | (cp & 0x3f)); }
        }
        return out;
    }
private:
    std::u16string s_;
};
