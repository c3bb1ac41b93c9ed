#include "platform/base/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using plat::from_utf16;
using plat::to_utf16;

TEST(Codepage, RoundTripsInEveryCodePageTheProgramUses) {
    struct Case {
        unsigned cp;
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {936, u"中文 abc", "\xD6\xD0\xCE\xC4 abc"}, {950, u"中文", "\xA4\xA4\xA4\xE5"},
        {1254, u"ğış İ", "\xF0\xFD\xFE \xDD"},      {1252, u"é€", "\xE9\x80"},
        {932, u"日本", "\x93\xFA\x96\x7B"},         {65001, u"中😀", "\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {plat::CP_ACP, u"é", "\xC3\xA9"},           {936, u"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cp);
        EXPECT_EQ(to_utf16(c.bytes, c.cp), c.text);
        EXPECT_EQ(from_utf16(c.text, c.cp), c.bytes);
    }
}

TEST(Codepage, LongTextSurvivesTheChunkedConversion) {
    std::u16string text;
    for (int i = 0; i < 5000; ++i) text += (i % 3) ? u'中' : u'a';
    const std::string bytes = from_utf16(text, 936);
    EXPECT_EQ(bytes.size(), 5000u / 3 * 5 + 2 + 1);  // 'a' one byte, '中' two
    EXPECT_EQ(to_utf16(bytes, 936), text);
}

TEST(Codepage, InvalidBytesBecomeReplacementCharacters) {
    struct Case {
        unsigned cp;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {936, "\xD6", u"\uFFFD"},  // lead byte cut off by the end
        {936, "ab\xD6\xD0\xCE", u"ab中\uFFFD"},
        {936, "\xD6\x0Ax", u"\uFFFD\nx"},  // bad trail byte: only the lead is lost
        {950, "\xA4", u"\uFFFD"},
        {65001, "a\xC3", u"a\uFFFD"},
        {65001, "\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
        {65001, "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {65001, "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {65001, "\xE4\xB8x", u"\uFFFDx"},                          // one replacement per broken sequence
        {plat::CP_ACP, "\xFF\xFE", u"\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(to_utf16(c.bytes, c.cp), c.text);
    }
}

TEST(Codepage, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(from_utf16(u"a\u05D0b😀", 936), "a?b?");  // one '?' per character, pairs included
    EXPECT_EQ(from_utf16(u"x中", 1254), "x?");
    EXPECT_EQ(from_utf16(u"\xD800x", 1252), "?x");  // lone surrogate
    EXPECT_EQ(from_utf16(u"\xDC00x", 65001), "\xEF\xBF\xBDx");
}

TEST(Codepage, UnknownCodePageGivesEmptyResults) {
    EXPECT_FALSE(plat::codepage_known(12345));
    EXPECT_TRUE(plat::codepage_known(936));
    EXPECT_TRUE(plat::codepage_known(plat::CP_ACP));
    EXPECT_EQ(to_utf16("abc", 12345), u"");
    EXPECT_EQ(from_utf16(u"abc", 12345), "");
}

TEST(Codepage, EncodingNamesOfXmlDeclarations) {
    const std::pair<const char*, unsigned> cases[] = {
        {"utf-8", 65001},       {"UTF-8", 65001},
        {"gb2312", 936},        {"GB2312", 936},
        {"big5", 950},          {"Big5", 950},
        {"windows-1254", 1254}, {"Windows-1250", 1250},
        {"windows-1258", 1258}, {"windows-1259", 0},
        {"shift_jis", 932},     {"euc-kr", 51949},
        {"tis-620", 874},       {"iso-8859-8", 28598},
        {"iso-8859-9", 0},      {"gbk", 0},
        {"utf-8 ", 0},          {"", 0},
    };
    for (const auto& [name, cp] : cases) EXPECT_EQ(plat::codepage_from_encoding_name(name), cp) << name;
}

TEST(Codepage, ThreadsConvertAtTheSameTime) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 200; ++i) {
                const unsigned cp = (i + t) % 2 ? 936 : 950;
                if (to_utf16(from_utf16(u"中文", cp), cp) != u"中文") ++failures[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
