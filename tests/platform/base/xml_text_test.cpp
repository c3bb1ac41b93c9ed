// The checks an XML text from outside passes before the tree parser sees it.
#include <gtest/gtest.h>

#include "platform/base/xml_text.h"

namespace {

TEST(XmlText, DepthSizeZeroBytesAndUtf8) {
    const plat::XmlLimits limits{80, 2, true};
    const struct {
        std::string text;
        const char* problem;  // a part of the reason, or nullptr when the text may be parsed
    } cases[] = {
        {"<a><b/><b>x</b></a>", nullptr},
        // '<' and '>' inside quotes, comments, CDATA and declarations are no elements.
        {R"(<?xml v="1"?><a t="<c><c>"><!-- <c><c> --><![CDATA[<c><c>]]><b/></a>)", nullptr},
        {"<a><b><c/></b></a>", nullptr},
        {"<a><b><c></c></b></a>", "nested deeper than 2"},
        {"<a><b><c>", "nested deeper than 2"},
        {"<a>\xE5\x90\x8D\xF0\x9F\x98\x80</a>", nullptr},
        {"<a>x</a>\xF0", "not valid UTF-8 at byte 8"},
        {"<a>\xE5\x90</a>", "not valid UTF-8"},
        {"<a>\xC0\xAF</a>", "not valid UTF-8"},
        {"<a>\xED\xA0\x80</a>", "not valid UTF-8"},      // a surrogate
        {"<a>\xF4\x90\x80\x80</a>", "not valid UTF-8"},  // above U+10FFFF
        {std::string("<a>\0</a>", 8), "zero byte"},
        {"<a>" + std::string(78, ' ') + "</a>", "larger than 80 bytes"},
    };
    for (const auto& c : cases) {
        const std::string problem = plat::xml_text_problem(c.text, limits);
        if (c.problem)
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
        else
            EXPECT_EQ(problem, "") << c.text;
    }
    // Texts in another encoding are not held to UTF-8.
    EXPECT_EQ(plat::xml_text_problem("<a>\xC0\xAF</a>", {64, 2, false}), "");
}

TEST(XmlText, TheParseBufferEndsInZeroBytes) {
    const std::string buffer = plat::xml_parse_buffer("<a/>\xF0");
    ASSERT_GE(buffer.size(), 5u + 4u);
    EXPECT_EQ(buffer.substr(0, 5), "<a/>\xF0");
    EXPECT_EQ(buffer.find_first_not_of('\0', 5), std::string::npos);
}

}  // namespace
