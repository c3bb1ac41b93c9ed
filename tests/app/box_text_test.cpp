// Texts of a box before they are stored or shown: invisible format characters out, a generous
// bound never cutting inside a character, everything else kept as it came.
#include "app/BoxText.h"

#include <gtest/gtest.h>

namespace {

std::string Repeat(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(BoxText, InvisibleFormatCharactersGoAndTheBoundCutsWholeCharacters) {
    struct Case {
        const char* name;
        std::string in, out;
        size_t removed, cut;
    } cases[] = {
        {"plain number", "13800138000", "13800138000", 0, 0},
        {"right-to-left override and pop", "\u202e13600136000\u202c", "13600136000", 2, 0},
        {"isolates, marks, zero width, word joiner, byte-order mark",
         "\u2066\u200f1\u200b2\u2060\ufeff3\u2069", "123", 6, 0},
        {"soft hyphen and Arabic letter mark", "1\u00ad2\u061c3", "123", 2, 0},
        {"tag characters", "1\U000E0041\U000E007F2", "12", 2, 0},
        {"visible non-ASCII kept", "北京 Ünye", "北京 Ünye", 0, 0},
        {"control bytes kept for the log to escape", "1\r\n2", "1\r\n2", 0, 0},
        {"bytes that are no UTF-8 kept", "1\xff\xc3", "1\xff\xc3", 0, 0},
        {"exactly at the bound", std::string(255, '9'), std::string(255, '9'), 0, 0},
        {"past the bound", std::string(600, '9'), std::string(255, '9'), 0, 345},
        {"three-byte characters past the bound", Repeat("号", 300), Repeat("号", 255), 0, 45},
        {"removed characters do not count", "\u200e" + std::string(255, '1') + "\u200e",
         std::string(255, '1'), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxTextResult r = CleanBoxText(c.in);
        EXPECT_EQ(r.text, c.out);
        EXPECT_EQ(r.removed, c.removed);
        EXPECT_EQ(r.cut, c.cut);
    }
}

}  // namespace
