#include "store/text_convert.h"

#include <gtest/gtest.h>

namespace {

CString U(const char* utf8) {
    return CString::FromUtf8(utf8);
}

TEST(TextConvert, RoundTripsThroughCodePages) {
    struct Case {
        const char* name;
        std::string bytes;  // the text in `codepage`
        unsigned codepage;
        const char* utf8;  // the same text
    } cases[] = {
        {"ascii in the system code page", "abc 123", 0, "abc 123"},
        {"empty", "", 0, ""},
        {"utf-8", "\xe6\x9d\xa5\xe7\x94\xb5", 65001, "来电"},
        {"gbk", "\xc0\xb4\xb5\xe7", 936, "来电"},
        {"big5", "\xa8\xd3\xb9\x71", 950, "來電"},
        {"turkish", "Ki\xfei", 1254, "Kişi"},
    };
    const TextConvertBuffer convert;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(convert.ToWide(c.bytes, c.codepage), U(c.utf8));
        EXPECT_EQ(convert.ToMultiByte(U(c.utf8), c.codepage), c.bytes);
    }
}

TEST(TextConvert, ResultsStayValidAfterLaterConversions) {
    const TextConvertBuffer convert;
    const std::string long_text(3000, 'x');
    const CString first = convert.ToWide(long_text, 0);
    const CString second = convert.ToWide("short", 0);
    const std::string narrow_first = convert.ToMultiByte(first, 0);
    const std::string narrow_second = convert.ToMultiByte(second, 0);
    EXPECT_EQ(first.GetLength(), 3000);
    EXPECT_EQ(second, U("short"));
    EXPECT_EQ(narrow_first, long_text);
    EXPECT_EQ(narrow_second, "short");
}

TEST(TextConvert, UnknownCodePageGivesEmptyText) {
    const TextConvertBuffer convert;
    EXPECT_TRUE(convert.ToWide("abc", 12345).IsEmpty());
    EXPECT_TRUE(convert.ToMultiByte(U("abc"), 12345).empty());
}

TEST(TextConvert, EncodingNamesGiveCodePages) {
    struct Case {
        const char* name;
        unsigned codepage;
    } cases[] = {
        {"UTF-8", 65001},       {"utf-8", 65001},       {"gb2312", 936},
        {"GB2312", 936},        {"big5", 950},          {"windows-1250", 1250},
        {"windows-1254", 1254}, {"windows-1258", 1258}, {"shift_jis", 932},
        {"euc-kr", 51949},      {"tis-620", 874},       {"iso-8859-8", 28598},
        {"windows-1259", 0},    {"latin1", 0},          {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CodePageFromEncodingName(c.name), c.codepage) << c.name;
}

TEST(JoinPath, PutsExactlyOneSeparatorBetweenParts) {
    struct Case {
        const char* first;
        const char* second;
        const char* joined;
    } cases[] = {
        {"/opt/pellith", "language/Menu_English.xml", "/opt/pellith/language/Menu_English.xml"},
        {"/opt/pellith/", "language/Menu_English.xml", "/opt/pellith/language/Menu_English.xml"},
        {"/opt/pellith", "/language/Menu_English.xml", "/opt/pellith/language/Menu_English.xml"},
        {"/opt/pellith/", "/language/Menu_English.xml", "/opt/pellith/language/Menu_English.xml"},
        {"", "language", "language"},
        {"/opt", "", "/opt"},
        {"", "", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " + " + c.second);
        EXPECT_EQ(JoinPath(std::string(c.first), std::string(c.second)), c.joined);
        EXPECT_EQ(JoinPath(U(c.first), U(c.second)), U(c.joined));
    }
}

}  // namespace
