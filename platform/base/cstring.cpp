#include "platform/base/cstring.h"

CString::CString(const char16_t* text) { if (text) s_ = text; }
CString::CString(const char16_t* text, int length) { if (text && length > 0) s_.assign(text, length); }
CString::CString(char16_t ch, int repeat) { if (repeat > 0) s_.assign(repeat, ch); }
CString CString::FromUtf8(std::string_view) { return {}; }
CString CString::FromCodePage(std::string_view, unsigned) { return {}; }
std::string CString::ToUtf8() const { return {}; }
std::string CString::ToCodePage(unsigned) const { return {}; }
char16_t CString::GetAt(int) const { return 0; }
void CString::SetAt(int, char16_t) {}
CString CString::Left(int) const { return {}; }
CString CString::Right(int) const { return {}; }
CString CString::Mid(int) const { return {}; }
CString CString::Mid(int, int) const { return {}; }
int CString::Find(char16_t, int) const { return -1; }
int CString::Find(const CString&, int) const { return -1; }
int CString::ReverseFind(char16_t) const { return -1; }
int CString::FindOneOf(const CString&) const { return -1; }
int CString::Replace(char16_t, char16_t) { return 0; }
int CString::Replace(const CString&, const CString&) { return 0; }
int CString::Remove(char16_t) { return 0; }
int CString::Insert(int, const CString&) { return GetLength(); }
int CString::Delete(int, int) { return GetLength(); }
CString& CString::Trim() { return *this; }
CString& CString::Trim(char16_t) { return *this; }
CString& CString::Trim(const CString&) { return *this; }
CString& CString::TrimLeft() { return *this; }
CString& CString::TrimLeft(char16_t) { return *this; }
CString& CString::TrimLeft(const CString&) { return *this; }
CString& CString::TrimRight() { return *this; }
CString& CString::TrimRight(char16_t) { return *this; }
CString& CString::TrimRight(const CString&) { return *this; }
CString& CString::MakeUpper() { return *this; }
CString& CString::MakeLower() { return *this; }
int CString::Compare(const CString&) const { return 0; }
int CString::CompareNoCase(const CString&) const { return 0; }
