// .xls workbooks: a sound one reads cell for cell; a compound file whose structure would lead
// the reader past its buffers is refused before the reader sees it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/sheet/sheet.h"
#include "scratch_folder.h"

using namespace plat::sheet;

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Xls, ASoundWorkbookReadsAndABrokenStructureIsRefused) {
    const std::string good = Bytes(PELLITH_SOURCE_DIR "/fuzz/xls_reader/corpus/book.xls");
    ASSERT_GT(good.size(), 1024u + 128u);
    TempDir dir;
    dir.write("good.xls", good);
    Workbooks books;
    Range& cells = books.Add(dir.file("good.xls")).GetWorksheets().GetItem("Sheet1").GetCells();
    EXPECT_EQ(cells.GetItem(1, 1), Variant("Name"));
    EXPECT_EQ(cells.GetItem(2, 2), Variant("Female"));
    EXPECT_EQ(cells.GetItem(3, 3), Variant(3));

    // The directory is sector 1 (bytes 1024..1535); each entry's name length at +64.
    const struct {
        const char* name;
        size_t at;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"name longer than its field", 1024 + 64, std::string("\xff\xff", 2), "bad name"},
        {"odd name length", 1024 + 128 + 64, std::string("\x11\x00", 2), "bad name"},
        {"directory outside the file", 0x30, std::string("\x00\x01\x00\x00", 4), "directory"},
        {"sector size", 0x1E, std::string("\x10\x00", 2), "sector size"},
        // The sheet's dimensions record made to run past the end of the stream.
        {"record past its stream", good.find(std::string("\x00\x02\x0e\x00", 4)) + 2,
         std::string("\xf0\x1f", 2), "record past the end"},
        // Sizes and counts the reader allocates by: a stream, the strings, the sheet's cells.
        {"root stream size", 1024 + 120, std::string("\x00\x00\x00\xe3", 4), "stream larger than the file"},
        {"string count", good.find(std::string("\xfc\x00", 2)) + 8, std::string("\xff\xff\xff\x0f", 4),
         "string table larger"},
        {"dimensions", good.find(std::string("\x00\x02\x0e\x00", 4)) + 8, std::string("\xff\xff\xff\x0f", 4),
         "sheet larger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = good;
        bad.replace(c.at, c.bytes.size(), c.bytes);
        dir.write("bad.xls", bad);
        try {
            Workbooks other;
            other.Add(dir.file("bad.xls"));
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

}  // namespace
