// Workbooks as other spreadsheet programs write them: namespace prefixes, inline and rich-text
// strings, absolute part names, formula results, and a cell reference out of the grid.
#include <gtest/gtest.h>
#include <zip.h>

#include "platform/sheet/sheet.h"
#include "scratch_folder.h"

using namespace plat::sheet;

namespace {
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& parts) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : parts) {
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

const char* kWorkbook =
    R"(<x:workbook xmlns:x="main" xmlns:r="rel"><x:sheets><x:sheet name="Sheet1" r:id="rId7"/>)"
    R"(<x:sheet name="Other" r:id="rId8"/></x:sheets></x:workbook>)";
const char* kRels = R"(<Relationships><Relationship Id="rId7" Target="/xl/worksheets/a.xml"/>)"
                    R"(<Relationship Id="rId8" Target="worksheets/b.xml"/></Relationships>)";
const char* kShared = R"(<sst><si><t>plain</t></si><si><r><t>ri</t></r><r><t>ch</t></r></si></sst>)";
}  // namespace

TEST(ForeignXlsx, CellsOfEveryStringKindAndSheetAreRead) {
    TempDir dir;
    const std::string sheetA =
        R"(<x:worksheet xmlns:x="main"><x:sheetData><x:row r="1">)"
        R"(<x:c r="A1" t="s"><x:v>1</x:v></x:c><x:c r="B1" t="inlineStr"><x:is><x:t>inline 名</x:t></x:is></x:c>)"
        R"(<x:c r="C1"><x:v>42</x:v></x:c><x:c r="D1" t="str"><x:f>A1</x:f><x:v>formula</x:v></x:c>)"
        R"(<x:c r="AB3" t="s"><x:v>0</x:v></x:c><x:c r="E1"/></x:row></x:sheetData></x:worksheet>)";
    const std::string sheetB =
        R"(<worksheet><sheetData><row><c r="A2"><v>2.25</v></c></row></sheetData></worksheet>)";
    WriteZip(dir.file("foreign.xlsx"), {{"xl/workbook.xml", kWorkbook},
                                        {"xl/_rels/workbook.xml.rels", kRels},
                                        {"xl/sharedStrings.xml", kShared},
                                        {"xl/worksheets/a.xml", sheetA},
                                        {"xl/worksheets/b.xml", sheetB}});
    Workbooks books;
    Workbook& book = books.Add(dir.file("foreign.xlsx"));
    EXPECT_EQ(book.GetName(), "foreign1");
    Range& a = book.GetWorksheets().GetItem("sheet1").GetCells();
    EXPECT_EQ(a.GetItem(1, 1), Variant("rich"));
    EXPECT_EQ(a.GetItem(1, 2), Variant("inline 名"));
    EXPECT_EQ(a.GetItem(1, 3), Variant(42));
    EXPECT_EQ(a.GetItem(1, 4), Variant("formula"));
    EXPECT_EQ(a.GetItem(3, 28), Variant("plain"));
    EXPECT_EQ(a.cells().size(), 5u);
    EXPECT_EQ(book.GetWorksheets().GetItem("OTHER").GetCells().GetItem(2, 1), Variant(2.25));
}

TEST(ForeignXlsx, BrokenPartsAreRefused) {
    TempDir dir;
    const auto sheet = [](const std::string& cell) {
        return "<worksheet><sheetData><row>" + cell + "</row></sheetData></worksheet>";
    };
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> parts;
    } cases[] = {
        {"no workbook part", {{"xl/other.xml", "<a/>"}}},
        {"sheet part missing", {{"xl/workbook.xml", kWorkbook}, {"xl/_rels/workbook.xml.rels", kRels}}},
        {"bad xml",
         {{"xl/workbook.xml", kWorkbook},
          {"xl/_rels/workbook.xml.rels", kRels},
          {"xl/worksheets/a.xml", "<x"}}},
        {"shared index past the end",
         {{"xl/workbook.xml", kWorkbook},
          {"xl/_rels/workbook.xml.rels", kRels},
          {"xl/sharedStrings.xml", kShared},
          {"xl/worksheets/a.xml", sheet(R"(<c r="A1" t="s"><v>2</v></c>)")},
          {"xl/worksheets/b.xml", sheet("")}}},
        {"reference past the grid",
         {{"xl/workbook.xml", kWorkbook},
          {"xl/_rels/workbook.xml.rels", kRels},
          {"xl/worksheets/a.xml", sheet(R"(<c r="XFE1"><v>1</v></c>)")},
          {"xl/worksheets/b.xml", sheet("")}}},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(std::string(c.name) + ".xlsx");
        WriteZip(path, c.parts);
        Workbooks books;
        EXPECT_THROW(books.Add(path), Error) << c.name;
    }
}
