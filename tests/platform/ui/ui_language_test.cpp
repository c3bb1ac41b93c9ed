// The language of the system's texts and dates written in a locale's own form.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_language.h"

namespace {

constexpr LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
constexpr LANGID kTraditional = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL);
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID kTurkish = MAKELANGID(LANG_TURKISH, SUBLANG_TURKISH_TURKEY);

std::u16string Format(LCID locale, DWORD flags, const SYSTEMTIME& day) {
    char16_t out[128] = {};
    const int written = GetDateFormat(locale, flags, &day, nullptr, out, 128);
    return written > 0 ? std::u16string(out, written - 1) : std::u16string(u"(failed)");
}

TEST(UiLanguage, DatesInEachLocalesLongAndShortForm) {
    SYSTEMTIME day;
    day.wYear = 2027;
    day.wMonth = 2;
    day.wDay = 9;
    struct Case {
        LANGID language;
        DWORD flags;
        std::u16string text;
    } cases[] = {
        {kEnglish, DATE_LONGDATE, u"Tuesday, February 9, 2027"},
        {kTurkish, DATE_LONGDATE, u"9 Şubat 2027 Salı"},
        {kChinese, DATE_LONGDATE, u"2027年2月9日星期二"},
        {kTraditional, DATE_LONGDATE, u"2027年2月9日 星期二"},
        {kEnglish, DATE_SHORTDATE, u"2/9/27"},
        {kTurkish, DATE_SHORTDATE, u"9.02.2027"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(MAKELCID(c.language, SORT_DEFAULT), c.flags, day), c.text) << c.language;
}

TEST(UiLanguage, BadArgumentsWriteNothing) {
    SYSTEMTIME day;
    day.wYear = 2027;
    day.wMonth = 2;
    day.wDay = 9;
    const LCID english = MAKELCID(kEnglish, SORT_DEFAULT);
    const int needed = GetDateFormat(english, DATE_LONGDATE, &day, nullptr, nullptr, 0);
    EXPECT_EQ(needed, 26) << "the text and its closing zero";
    char16_t small[8] = {u'x'};
    EXPECT_EQ(GetDateFormat(english, DATE_LONGDATE, &day, nullptr, small, 8), 0);
    EXPECT_EQ(GetDateFormat(MAKELCID(0x0407, SORT_DEFAULT), DATE_LONGDATE, &day, nullptr, small, 8), 0)
        << "a locale the program does not speak";
    SYSTEMTIME bad = day;
    bad.wMonth = 13;
    char16_t out[64];
    EXPECT_EQ(GetDateFormat(english, DATE_LONGDATE, &bad, nullptr, out, 64), 0);
    EXPECT_EQ(GetDateFormat(english, DATE_LONGDATE, nullptr, nullptr, out, 64), 0);
}

TEST(UiLanguage, AnUnknownLanguageLeavesTheCurrentOne) {
    EXPECT_EQ(SetThreadUILanguage(kTurkish), kTurkish);
    EXPECT_EQ(GetThreadUILanguage(), kTurkish);
    EXPECT_EQ(SetThreadUILanguage(0x0407), 0);
    EXPECT_EQ(GetThreadUILanguage(), kTurkish);
    EXPECT_EQ(SetThreadUILanguage(kEnglish), kEnglish);
}

}  // namespace
