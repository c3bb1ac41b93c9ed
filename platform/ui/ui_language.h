#pragma once
// The language of the system's own texts (standard buttons, file and folder choosers, the edit
// fields' menu, colour and font pickers, the date pickers' calendars), and dates written in a
// locale's own form.

#include "platform/ui/common_controls.h"

using LANGID = WORD;
using LCID = DWORD;

constexpr LANGID MAKELANGID(WORD primary, WORD sub) {
    return static_cast<LANGID>((sub << 10) | primary);
}
constexpr LCID MAKELCID(LANGID language, WORD sort) {
    return (static_cast<DWORD>(sort) << 16) | language;
}
constexpr WORD LANG_CHINESE = 0x04;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD LANG_TURKISH = 0x1f;
constexpr WORD SUBLANG_CHINESE_TRADITIONAL = 0x01;
constexpr WORD SUBLANG_CHINESE_SIMPLIFIED = 0x02;
constexpr WORD SUBLANG_ENGLISH_US = 0x01;
constexpr WORD SUBLANG_TURKISH_TURKEY = 0x01;
constexpr WORD SORT_DEFAULT = 0;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

// From now on the system's texts speak the language: windows opened later show it. The language,
// or 0 for one without a locale here (nothing changes). English needs no translation; where the
// system's translations are not installed the texts stay English.
LANGID SetThreadUILanguage(LANGID language);
// US English until a language is set.
LANGID GetThreadUILanguage();

constexpr DWORD DATE_SHORTDATE = 0x1;
constexpr DWORD DATE_LONGDATE = 0x2;
// The date in the locale's short or long form (format must be null). The characters written
// with the closing zero, or needed when size is 0; 0 for an unknown locale, a bad date or too
// small a buffer.
int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCTSTR format, TCHAR* out, int size);
