// What a cell holds comes back exactly: texts with their white space and control characters
// through our own writer and reader, numbers as their digits, date-formatted numbers as dates,
// and workbooks that would make the reader hand out without bound are refused.
#include <gtest/gtest.h>

#include "platform/sheet/date_cell.h"
#include "platform/sheet/sheet.h"
#include "scratch_folder.h"
#include "zip_parts.h"

using namespace plat::sheet;

namespace {
// A workbook of one sheet "Sheet1" with these parts' contents.
std::vector<std::pair<std::string, std::string>> Book(const std::string& sheetData,
                                                      const std::string& shared = "",
                                                      const std::string& styles = "",
                                                      const std::string& properties = "") {
    std::vector<std::pair<std::string, std::string>> parts = {
        {"xl/workbook.xml",
         "<workbook>" + properties + R"(<sheets><sheet name="Sheet1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"}};
    if (!shared.empty()) parts.push_back({"xl/sharedStrings.xml", "<sst>" + shared + "</sst>"});
    if (!styles.empty()) parts.push_back({"xl/styles.xml", "<styleSheet>" + styles + "</styleSheet>"});
    return parts;
}
}  // namespace

// Our export writes what our import reads: every text must come back as it went out.
TEST(CellValues, TextsSurviveTheWriterAndTheReaderExactly) {
    TempDir dir;
    const std::string texts[] = {
        "  Ann  ",      "two\nlines",    "tab\there",     "a    b",       "\r\n", "bell\x07 and \x1f",
        "_x0041_",      "_x005F_",       "x_x0D_y",       "名字 Kadın 😀", " ",    "\n",
        "trailing\n\n", "_x00e9_ lower", "_X0041_ upper",
    };
    Workbook book("round");
    Range& out = book.GetWorksheets().Add("Sheet1").GetCells();
    for (size_t i = 0; i < std::size(texts); ++i) out.Store(int(i) + 1, 1, Variant(texts[i]));
    // The same texts again as inline cells of a file we write by hand are covered below; here
    // the writer's own escapes are what is read back.
    book.SaveAs(dir.file("round.xlsx"));
    Workbooks books;
    Range& back = books.Add(dir.file("round.xlsx")).GetWorksheets().at(0).GetCells();
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(back.GetItem(int(i) + 1, 1).text(), texts[i]) << i;
}

// Texts as other programs write them: kept spaces, character references, runs, escapes.
TEST(CellValues, ForeignTextsAreTakenAsTheFileHoldsThem) {
    TempDir dir;
    const std::string shared =
        R"(<si><t xml:space="preserve">  Ann  </t></si>)"
        R"(<si><t>line one&#10;line two</t></si>)"
        R"(<si><r><t xml:space="preserve">rich </t></r><r><rPr><b/></rPr><t xml:space="preserve"> text</t></r></si>)"
        R"(<si><t>Ann</t><rPh sb="0" eb="1"><t>PHONETIC</t></rPh></si>)"
        R"(<si><t>cr_x000D_lf_x000A_ bell_x0007_ literal_x005F_x0041_ pair_xD83D__xDE00_</t></si>)"
        "<si><t>tab\tand\n newline</t></si>";
    const std::string cells =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c>)"
        R"(<c r="D1" t="s"><v>3</v></c><c r="E1" t="s"><v>4</v></c><c r="F1" t="s"><v>5</v></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t xml:space="preserve"> in line </t></is></c>)"
        R"(<c t="inlineStr"><is><r><t>no </t></r><r><t>ref</t></r></is></c><c><v>7</v></c></row>)"
        R"(<row><c t="str"><f>A1</f><v>_x0009_formula</v></c></row>)";
    WriteZip(dir.file("f.xlsx"), Book(cells, shared));
    Workbooks books;
    Range& got = books.Add(dir.file("f.xlsx")).GetWorksheets().at(0).GetCells();
    const struct {
        int row, column;
        const char* text;
    } cases[] = {
        {1, 1, "  Ann  "},
        {1, 2, "line one\nline two"},
        {1, 3, "rich  text"},
        {1, 4, "Ann"},
        {1, 5, "cr\rlf\n bell\x07 literal_x0041_ pair\xF0\x9F\x98\x80"},
        {1, 6, "tab\tand\n newline"},
        {2, 1, " in line "},
        {2, 2, "no ref"},  // a cell without its reference follows the one before
        {2, 3, "7"},
        {3, 1, "\tformula"},  // a row without its number follows the one before
    };
    for (const auto& c : cases)
        EXPECT_EQ(got.GetItem(c.row, c.column).text(), c.text) << c.row << "," << c.column;
}

TEST(CellValues, NumbersReadAsTheirDigitsOrTheirShortestExactForm) {
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {1234567890123456.0, "1234567890123456"},
        {13800138000.0, "13800138000"},
        {9007199254740993.0, "9007199254740992"},            // as far as the double holds it
        {123456789012345678901.0, "123456789012345683968"},  // the double's own digits
        {1e21, "1e+21"},
        {42, "42"},
        {-7, "-7"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {2.25, "2.25"},
        {1.0 / 3, "0.3333333333333333"},
        {45351.5208333333, "45351.5208333333"},
        {1e-7, "1e-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(Variant(c.number).text(), c.text) << c.text;
}

// One rule for both readers: the kind of a number format, and a serial day as that kind's text.
TEST(CellValues, DateFormatsAndSerialDays) {
    const struct {
        int id;
        const char* code;
        DateKind kind;
    } formats[] = {
        {14, "", DateKind::Date},
        {17, "", DateKind::Date},
        {18, "", DateKind::Time},
        {22, "", DateKind::DateTime},
        {46, "", DateKind::Time},
        {0, "", DateKind::None},
        {2, "", DateKind::None},
        {49, "", DateKind::None},
        {164, "yyyy/mm/dd", DateKind::Date},
        {165, "[$-409]d-mmm-yy;@", DateKind::Date},
        {166, "yyyy-mm-dd hh:mm:ss", DateKind::DateTime},
        {167, "h:mm AM/PM", DateKind::Time},
        {168, "[h]:mm", DateKind::Time},
        {169, "mmmm", DateKind::Date},
        {170, "0.00E+00", DateKind::None},
        {171, "[Red]#,##0.00", DateKind::None},
        {172, "\"day\" 0", DateKind::None},
        {173, "0\\d", DateKind::None},
        {174, "General", DateKind::None},
    };
    for (const auto& f : formats) EXPECT_EQ(date_kind(f.id, f.code), f.kind) << f.id << " " << f.code;

    const struct {
        double serial;
        DateKind kind;
        bool from1904;
        const char* text;
    } days[] = {
        {33010, DateKind::Date, false, "1990-05-17"},
        {45351.5208333333, DateKind::DateTime, false, "2024-02-29 12:30:00"},
        {45351.521, DateKind::Date, false, "2024-02-29"},
        {45351, DateKind::DateTime, false, "2024-02-29 00:00:00"},
        {0.5, DateKind::Time, false, "12:00:00"},
        {1.75, DateKind::Time, false, "1900-01-01 18:00:00"},
        {1, DateKind::Date, false, "1900-01-01"},
        {59, DateKind::Date, false, "1900-02-28"},
        {61, DateKind::Date, false, "1900-03-01"},
        {0, DateKind::Date, true, "1904-01-01"},
        {31548, DateKind::Date, true, "1990-05-17"},
        {0.99999999, DateKind::DateTime, false, "1900-01-01 00:00:00"},  // rounded to the second
        {-1, DateKind::Date, false, ""},
        {33010, DateKind::None, false, ""},
    };
    for (const auto& d : days) EXPECT_EQ(date_text(d.serial, d.kind, d.from1904), d.text) << d.serial;
}

TEST(CellValues, DateFormattedCellsReadAsDates) {
    TempDir dir;
    const std::string styles =
        R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="yyyy/mm/dd\ hh:mm"/>)"
        R"(<numFmt numFmtId="165" formatCode="0.000"/></numFmts>)"
        R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
        R"(<xf numFmtId="21"/></cellXfs>)";
    const std::string cells =
        R"(<row r="1"><c r="A1" s="1"><v>33010</v></c><c r="B1" s="2"><v>45351.5208333333</v></c>)"
        R"(<c r="C1" s="3"><v>33010</v></c><c r="D1"><v>33010</v></c><c r="E1" s="4"><v>0.75</v></c>)"
        R"(<c r="F1" s="9"><v>5</v></c><c r="G1" t="d"><v>2024-02-29T12:30:05Z</v></c>)"
        R"(<c r="H1" s="1" t="s"><v>0</v></c></row>)";
    WriteZip(dir.file("d.xlsx"), Book(cells, "<si><t>33010</t></si>", styles));
    WriteZip(dir.file("d1904.xlsx"), Book(R"(<row><c r="A1" s="1"><v>31548</v></c></row>)", "", styles,
                                          R"(<workbookPr date1904="1"/>)"));
    Workbooks books;
    Range& got = books.Add(dir.file("d.xlsx")).GetWorksheets().at(0).GetCells();
    const char* expected[] = {"1990-05-17", "2024-02-29 12:30:00", "33010", "33010", "18:00:00",
                              "5",          "2024-02-29 12:30:05", "33010"};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(got.GetItem(1, c + 1).text(), expected[c]) << c;
    EXPECT_EQ(books.Add(dir.file("d1904.xlsx")).GetWorksheets().at(0).GetCells().GetItem(1, 1).text(),
              "1990-05-17");
}

// A small file whose one long shared string is shown by thousands of cells: the text handed out
// grows with the cells, so it is bounded as a whole and refused beyond the bound.
TEST(CellValues, TextHandedOutIsBoundedAsAWhole) {
    TempDir dir;
    const std::string big = "<si><t>" + std::string(1'000'000, 'a') + "</t></si>";
    const auto sheetOf = [](int cells) {
        std::string data = "<row r=\"1\">";
        for (int i = 0; i < cells; ++i) data += "<c t=\"s\"><v>0</v></c>";
        return data + "</row>";
    };
    const struct {
        const char* name;
        int cells;
        bool refused;
    } cases[] = {{"60 references", 60, false}, {"3000 references", 3000, true}};
    for (const auto& c : cases) {
        const std::string path = dir.file(std::string(c.name) + ".xlsx");
        WriteZip(path, Book(sheetOf(c.cells), big));
        Workbooks books;
        try {
            Range& got = books.Add(path).GetWorksheets().at(0).GetCells();
            EXPECT_FALSE(c.refused) << c.name;
            EXPECT_EQ(got.cells().size(), size_t(c.cells));
            EXPECT_EQ(got.GetItem(1, c.cells).text_size(), 1'000'000u);
        } catch (const Error& e) {
            EXPECT_TRUE(c.refused) << c.name << ": " << e.what();
            EXPECT_EQ(e.fault(), Error::Fault::TooLarge) << e.what();
        }
    }
}

TEST(CellValues, ASetStopFlagEndsTheReading) {
    TempDir dir;
    std::string data;
    for (int r = 1; r <= 5000; ++r) data += "<row><c><v>" + std::to_string(r) + "</v></c></row>";
    WriteZip(dir.file("long.xlsx"), Book(data));
    std::atomic<bool> stop{true};
    Workbooks books;
    try {
        books.Add(dir.file("long.xlsx"), &stop);
        ADD_FAILURE() << "read to the end";
    } catch (const Error& e) {
        EXPECT_EQ(e.fault(), Error::Fault::Stopped);
    }
    stop = false;
    EXPECT_EQ(books.Add(dir.file("long.xlsx"), &stop).GetWorksheets().at(0).GetCells().GetItem(5000, 1),
              Variant(5000));
}
