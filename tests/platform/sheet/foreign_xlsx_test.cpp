// Workbooks as other spreadsheet programs write them: namespace prefixes, inline and rich-text
// strings, absolute part names, formula results, and a cell reference out of the grid.
#include <gtest/gtest.h>

#include "platform/sheet/sheet.h"
#include "scratch_folder.h"
#include "zip_parts.h"

using namespace plat::sheet;

namespace {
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

// Workbooks made to hurt the reader: each is refused with an error, without reading past a
// part's bytes, exhausting the stack or unpacking without bound.
TEST(ForeignXlsx, HostileWorkbooksAreRefused) {
    TempDir dir;
    const std::string sheet = "<worksheet><sheetData/></worksheet>";
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    const auto book = [&](const std::string& shared, const std::string& a,
                          const std::string& styles = "<styleSheet/>") {
        return std::vector<std::pair<std::string, std::string>>{
            {"xl/workbook.xml", kWorkbook}, {"xl/_rels/workbook.xml.rels", kRels},
            {"xl/styles.xml", styles},      {"xl/sharedStrings.xml", shared},
            {"xl/worksheets/a.xml", a},     {"xl/worksheets/b.xml", sheet}};
    };
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> parts;
        const char* why;
    } cases[] = {
        // The shared strings and the sheets are parsed as they unpack, by a parser that checks
        // the characters itself.
        {"lead byte at the end", book("<sst><si><t>x</t></si>" + std::string(19, ' ') + "\xF0", sheet),
         "partial character"},
        {"overlong form", book("<sst><si><t>\xC0\xAF</t></si></sst>", sheet), "invalid token"},
        {"zero byte", book(std::string("<sst><si><t>\0</t></si></sst>", 29), sheet), "invalid token"},
        {"zero byte in a part read whole",
         book(kShared, sheet, std::string("<styleSheet>\0</styleSheet>", 27)), "zero byte"},
        {"document type",
         book("<!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
              "<sst><si><t>&b;</t></si></sst>",
              sheet),
         "document type"},
        {"nested 100000 deep", book(kShared, "<worksheet>" + deep), "nested deeper"},
        {"unpacks a thousandfold",
         book(kShared, "<worksheet>" + std::string(4u << 20, ' ') + "<sheetData/></worksheet>"),
         "unpacks to too much"},
        {"part read whole too large",
         book(kShared, sheet, "<styleSheet>" + std::string(17u << 20, ' ') + "</styleSheet>"), "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".xlsx");
        WriteZip(path, c.parts);
        Workbooks books;
        try {
            books.Add(path);
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
    // Nesting within the limit still reads.
    std::string nested = "<worksheet><sheetData><row><c r=\"A1\"><v>7</v></c></row></sheetData>";
    for (int i = 0; i < 200; ++i) nested += "<extLst>";
    for (int i = 0; i < 200; ++i) nested += "</extLst>";
    WriteZip(dir.file("nested.xlsx"), book(kShared, nested + "</worksheet>"));
    Workbooks books;
    EXPECT_EQ(books.Add(dir.file("nested.xlsx")).GetWorksheets().GetItem("Sheet1").GetCells().GetItem(1, 1),
              Variant(7));
}
