#include "platform/base/cstring.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/base/format.h"

namespace {

template <class... Args>
CString F(const char16_t* fmt, const Args&... args) {
    CString s;
    s.Format(fmt, args...);
    return s;
}

std::string utf8(const CString& s) {
    return s.ToUtf8();
}

TEST(CStringFormat, PrintfConversionsFlagsAndWidths) {
    const char* no_text = nullptr;
    struct Case {
        CString got;
        const char16_t* want;
    };
    const Case cases[] = {
        {F(u"%d|%i|%u", 42, -3, 7u), u"42|-3|7"},
        {F(u"%0.2d-%0.2d-%0.2d %0.2d:%0.2d:%0.2d %0.3d    ", 2026, 1, 2, 3, 4, 5, 6),
         u"2026-01-02 03:04:05 006    "},
        {F(u"%-21s|%5s|%-5s|", CString(u"name"), u"ab", std::u16string(u"cd")),
         u"name                 |   ab|cd   |"},
        {F(u"%-3s|", u"longer than three"), u"longer than three|"},
        {F(u"%03d|%5.1f|%.2f|%f|%+d|% d", 7, 3.14159, 2.5, 1.5, 3, 4), u"007|  3.1|2.50|1.500000|+3| 4"},
        {F(u"%x %X %#x %o", 255, 255, 255, 8), u"ff FF 0xff 10"},
        {F(u"%x|%u|%lx", -1, -1, -1LL), u"ffffffff|4294967295|ffffffffffffffff"},
        {F(u"%ld %lu %lld %I64d %hd", -3L, 4000000000UL, -5LL, 9000000000LL, 70000),
         u"-3 4000000000 -5 9000000000 70000"},
        {F(u"%c%c%c", u'中', 'A', 0x1F600), u"中A😀"},
        {F(u"%s|%s|%s", "中文", std::string("utf8"), u"wide"), u"中文|utf8|wide"},
        {F(u"%.2s|%.1s|%*d|%-*d|", u"abcdef", u"😀x", 4, 7, 3, 1), u"ab||   7|1  |"},
        {F(u"100%%"), u"100%"},
        {F(u"%s %d", CString(u"only")), u"only "},  // missing argument prints nothing
        {F(u"%d", u"text"), u"text"},               // mismatched kinds print the argument
        {F(u"%s|%s|%5s|", 12, 1.5, 'c'), u"12|1.5|    c|"},
        {F(u"%d|%f", 2.9, 2), u"2|2.000000"},
        {F(u"%s", no_text), u"(null)"},
        {F(u"a%nb%d", 5, 6), u"ab6"},  // %n consumes its argument, writes nothing
        {F(u"%y|%5", 1), u"%y|%5"},    // unknown or unfinished: kept as written
        {F(u"%d %d", true, static_cast<unsigned char>(200)), u"1 200"},
        {F(u"%99999999999d", 1).Right(2), u" 1"},  // absurd width: bounded, no overflow
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, CString(c.want)) << utf8(c.got);

    CString s(u"x=");
    s.AppendFormat(u"%d,%s", 1, "y");
    EXPECT_EQ(s, u"x=1,y");
    s.AppendFormat(u"%s|%s", s, s);  // formatting itself into itself
    EXPECT_EQ(s, u"x=1,yx=1,y|x=1,y");
    EXPECT_EQ(F(u"%9999999d", 1).GetLength(), 4096);
}

TEST(CStringFormat, EightBitFormatForLogLines) {
    EXPECT_EQ(plat::format8("%d-%02d-%02d %02d:%02d:%02d  %lu  %-21s   %s   %s\n", 2026, 3, 4, 5, 6, 7,
                            1234UL, "", "err ", "message"),
              "2026-03-04 05:06:07  1234  " + std::string(21, ' ') + "   err    message\n");
    EXPECT_EQ(plat::format8("%s() host=%s", "rova_open", CString(u"10.0.0.1:6637")),
              "rova_open() host=10.0.0.1:6637");
    EXPECT_EQ(plat::format8("\xE6\x9D\xA5%s", "\xE7\x94\xB5"), "\xE6\x9D\xA5\xE7\x94\xB5");
}

TEST(CString, ExtractionIsClampedToTheString) {
    const CString s(u"abcdef");
    struct Case {
        CString got;
        const char16_t* want;
    };
    const Case cases[] = {
        {s.Left(-1), u""},
        {s.Left(3), u"abc"},
        {s.Left(99), u"abcdef"},
        {s.Right(-5), u""},
        {s.Right(2), u"ef"},
        {s.Right(99), u"abcdef"},
        {s.Mid(-2), u"abcdef"},
        {s.Mid(2), u"cdef"},
        {s.Mid(6), u""},
        {s.Mid(99), u""},
        {s.Mid(2, 2), u"cd"},
        {s.Mid(-1, 3), u"abc"},
        {s.Mid(4, 99), u"ef"},
        {s.Mid(2, -1), u""},
        {s.Mid(INT_MAX, INT_MAX), u""},
        {s.Mid(1, INT_MAX), u"bcdef"},
        {CString().Left(3), u""},
        {CString().Mid(1, 1), u""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, CString(c.want)) << utf8(c.got);
    EXPECT_EQ(s.GetAt(-1), 0);
    EXPECT_EQ(s.GetAt(6), 0);
    EXPECT_EQ(s[5], u'f');
}

TEST(CString, Searching) {
    const CString s(u"abcabc");
    EXPECT_EQ(s.Find(u'c'), 2);
    EXPECT_EQ(s.Find(u'c', 3), 5);
    EXPECT_EQ(s.Find(u'z'), -1);
    EXPECT_EQ(s.Find(u"ca"), 2);
    EXPECT_EQ(s.Find(u"ab", 1), 3);
    EXPECT_EQ(s.Find(u'a', -1), -1);
    EXPECT_EQ(s.Find(u"a", 99), -1);
    EXPECT_EQ(s.ReverseFind(u'a'), 3);
    EXPECT_EQ(s.ReverseFind(u'z'), -1);
    EXPECT_EQ(s.FindOneOf(u"xc"), 2);
}

TEST(CString, TrimsWithAndWithoutASet) {
    struct Case {
        CString got;
        const char16_t* want;
    };
    const Case cases[] = {
        {CString(u"\t a b \r\n").Trim(), u"a b"},
        {CString(u"  ").Trim(), u""},
        {CString(u"+-a+b-+").Trim(u"-+"), u"a+b"},
        {CString(u"xxaxx").TrimLeft(u'x'), u"axx"},
        {CString(u"xxaxx").TrimRight(u'x'), u"xxa"},
        {CString(u"..\\path\\").TrimRight(u"\\/"), u"..\\path"},
        {CString(u"--").Trim(u"-"), u""},
        {CString(u" a ").TrimLeft(), u"a "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, CString(c.want)) << utf8(c.got);
}

TEST(CString, EditingInPlace) {
    CString s(u"abcab");
    EXPECT_EQ(s.Replace(u"ab", u"xyz"), 2);
    EXPECT_EQ(s, u"xyzcxyz");
    EXPECT_EQ(s.Replace(u"", u"q"), 0);
    CString a(u"aaaa");
    EXPECT_EQ(a.Replace(u"aa", u"a"), 2);
    EXPECT_EQ(a, u"aa");
    EXPECT_EQ(s.Replace(u'z', u'Z'), 2);
    EXPECT_EQ(s.Remove(u'y'), 2);
    EXPECT_EQ(s, u"xZcxZ");
    EXPECT_EQ(s.Delete(3, 99), 3);
    EXPECT_EQ(s.Insert(99, u"!"), 4);
    EXPECT_EQ(s.Insert(-1, u"<"), 5);
    EXPECT_EQ(s, u"<xZc!");
    EXPECT_EQ(s.Delete(-1, 2), 3);  // a negative index counts from the start
    EXPECT_EQ(s, u"Zc!");
    s.SetAt(9, u'?');
    EXPECT_EQ(s + u'+' + u"end", u"Zc!+end");
}

TEST(CString, CaseAndComparison) {
    EXPECT_EQ(CString(u"abc ğşé ß").MakeUpper(), u"ABC ĞŞÉ ß");
    EXPECT_EQ(CString(u"ABC ĞŞÉ Ĺ").MakeLower(), u"abc ğşé ĺ");
    EXPECT_LT(CString(u"abc").Compare(u"abd"), 0);
    EXPECT_GT(CString(u"a").Compare(u"Z"), 0);  // by code unit
    EXPECT_EQ(CString(u"x").Compare(u"x"), 0);
    EXPECT_LT(CString(u"ab").Compare(u"abc"), 0);
    EXPECT_LT(CString(u"😀").Compare(u"\uFFFF"), 0);  // code units, not code points
    EXPECT_EQ(CString(u"ÄbĞ").CompareNoCase(u"äBğ"), 0);
    EXPECT_LT(CString(u"apple").CompareNoCase(u"BANANA"), 0);
    EXPECT_GT(CString(u"abc").CompareNoCase(u"AB"), 0);
    EXPECT_TRUE(CString(u"a") < CString(u"b"));
    EXPECT_TRUE(CString(u"a") != u"b");
}

TEST(CString, ConvertsToAndFromEightBitText) {
    const CString s(u"中文😀");
    EXPECT_EQ(s.ToUtf8(), "\xE4\xB8\xAD\xE6\x96\x87\xF0\x9F\x98\x80");
    EXPECT_EQ(CString::FromUtf8(s.ToUtf8()), s);
    EXPECT_EQ(CString::FromCodePage("\xD6\xD0\xCE\xC4", 936), u"中文");
    EXPECT_EQ(CString(u"中文").ToCodePage(950), "\xA4\xA4\xA4\xE5");
    EXPECT_EQ(CString::FromUtf8("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(CString(static_cast<const char16_t*>(nullptr)), u"");
    EXPECT_EQ(CString(u"abc", 2), u"ab");
    EXPECT_EQ(CString(u'-', 3), u"---");
}

}  // namespace
