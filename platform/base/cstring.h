#pragma once
// CString: the program's UTF-16 string, with the MFC-style operations the program uses.
// Indexes and lengths are in UTF-16 units; out-of-range arguments are clamped, never a fault.
#include <string>
#include <string_view>

#include "platform/base/format.h"

class CString {
  public:
    CString() = default;
    CString(const char16_t* text);  // nullptr gives the empty string
    CString(const char16_t* text, int length);
    CString(std::u16string text) : s_(std::move(text)) {}
    CString(std::u16string_view text) : s_(text) {}
    explicit CString(char16_t ch, int repeat = 1);

    static CString FromUtf8(std::string_view utf8);
    static CString FromCodePage(std::string_view bytes, unsigned codepage);
    std::string ToUtf8() const;
    std::string ToCodePage(unsigned codepage) const;

    int GetLength() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    void Empty() { s_.clear(); }
    char16_t GetAt(int index) const;  // 0 outside the string
    char16_t operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char16_t ch);  // ignored outside the string
    const char16_t* GetString() const { return s_.c_str(); }
    std::u16string_view view() const { return s_; }
    const std::u16string& str() const { return s_; }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Find(char16_t ch, int start = 0) const;  // -1 when absent or start is outside
    int Find(const CString& sub, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    int FindOneOf(const CString& set) const;

    int Replace(char16_t from, char16_t to);  // number of replacements
    int Replace(const CString& from, const CString& to);
    int Remove(char16_t ch);                     // number removed
    int Insert(int index, const CString& text);  // new length
    int Delete(int index, int count = 1);        // new length

    CString& Trim();  // ASCII white space
    CString& Trim(char16_t ch);
    CString& Trim(const CString& set);
    CString& TrimLeft();
    CString& TrimLeft(char16_t ch);
    CString& TrimLeft(const CString& set);
    CString& TrimRight();
    CString& TrimRight(char16_t ch);
    CString& TrimRight(const CString& set);

    CString& MakeUpper();  // ASCII and Latin letters
    CString& MakeLower();
    int Compare(const CString& other) const;  // <0, 0, >0 by code unit
    int CompareNoCase(const CString& other) const;

    template <class... Args>
    void Format(const CString& fmt, const Args&... args) {
        s_ = plat::format16(fmt.view(), args...);
    }
    template <class... Args>
    void AppendFormat(const CString& fmt, const Args&... args) {
        s_ += plat::format16(fmt.view(), args...);  // via a copy: fmt or an argument may be *this
    }

    CString& operator+=(const CString& other) {
        s_ += other.s_;
        return *this;
    }
    CString& operator+=(char16_t ch) {
        s_ += ch;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, char16_t ch) { return a += ch; }
    friend CString operator+(char16_t ch, const CString& b) { return CString(ch) += b; }
    friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
    friend bool operator<(const CString& a, const CString& b) { return a.s_ < b.s_; }

  private:
    std::u16string s_;
};
