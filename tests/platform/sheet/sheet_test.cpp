#include "platform/sheet/sheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_folder.h"

using namespace plat::sheet;

namespace {
struct FakeOpener : Opener {
    bool installed = true;
    bool opens = true;
    std::vector<std::string> opened;
    bool available() override { return installed; }
    bool open(const std::string& path) override {
        opened.push_back(path);
        return opens;
    }
};

struct SheetTest : ::testing::Test {
    TempDir dir;
    std::shared_ptr<FakeOpener> opener = std::make_shared<FakeOpener>();
    Application app{dir.file(""), opener};
};
}  // namespace

TEST_F(SheetTest, NoSpreadsheetProgramMeansNotInstalled) {
    EXPECT_TRUE(app.CreateDispatch());
    opener->installed = false;
    EXPECT_FALSE(app.CreateDispatch());
    EXPECT_FALSE(Application(dir.file(""), nullptr).CreateDispatch());
}

TEST_F(SheetTest, VisibleSavesAnXlsxThatReadsBackCellForCell) {
    Workbook& book = app.GetWorkbooks().AddNew("sample");
    Range& cells = book.GetWorksheets().GetItem("sheet1").GetCells();  // any case
    cells.SetItem(1, 1, Variant("序号"));
    cells.SetItem(2, 1, Variant(40000));  // beyond a 16-bit row or value
    cells.SetItem(2, 4, Variant("'013800138000"));
    cells.SetItem(2, 5, Variant("2024-01-02 03:04:05"));
    cells.SetItem(40000, 10, Variant("last"));
    cells.SetItem(3, 3, Variant(1.5));
    app.SetVisible(true);

    std::string path = dir.file("sample1.xlsx");
    ASSERT_EQ(opener->opened, std::vector<std::string>{path});
    EXPECT_EQ(book.GetFullName(), path);

    Workbooks other;
    Workbook& back = other.Add(path);
    EXPECT_EQ(back.GetName(), "sample11");
    Range& read = back.GetWorksheets().GetItem("Sheet1").GetCells();
    EXPECT_EQ(read.GetItem(1, 1), Variant("序号"));
    EXPECT_EQ(read.GetItem(2, 1), Variant(40000));
    EXPECT_EQ(read.GetItem(2, 4), Variant("013800138000"));  // the mark keeps text, is not stored
    EXPECT_EQ(read.GetItem(2, 5), Variant("2024-01-02 03:04:05"));
    EXPECT_EQ(read.GetItem(40000, 10), Variant("last"));
    EXPECT_EQ(read.GetItem(3, 3).text(), "1.5");
    EXPECT_EQ(read.GetItem(2, 2).type(), Variant::Type::Empty);
    EXPECT_EQ(read.cells().size(), 6u);

    // Made visible again: the saved workbook is not saved or opened twice.
    app.SetVisible(true);
    EXPECT_EQ(opener->opened.size(), 1u);
}

TEST_F(SheetTest, AnEarlierExportIsNeverWrittenOver) {
    dir.write("sample1.xlsx", "the user's own file");
    app.GetWorkbooks().AddNew("sample");
    app.GetWorkbooks().AddNew("sample");  // sample2
    app.SetVisible(true);
    EXPECT_EQ(opener->opened, (std::vector<std::string>{dir.file("sample2.xlsx"), dir.file("sample3.xlsx")}));
    // A name ending in more digits than a count holds still finds a free file.
    dir.write("n12345678901234567891.xlsx", "");
    app.GetWorkbooks().AddNew("n1234567890123456789");
    EXPECT_NO_THROW(app.SetVisible(true));
    EXPECT_EQ(opener->opened.back(), dir.file("n123456789012345678911.xlsx"));
    std::ifstream in(dir.file("sample1.xlsx"));
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "the user's own file");
}

TEST_F(SheetTest, FailuresThrowInsteadOfPassingSilently) {
    Range& cells = app.GetWorkbooks().AddNew("Book").GetWorksheets().GetItem("Sheet1").GetCells();
    for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {1048577, 1}, {1, 16385}, {-1, -1}}) {
        EXPECT_THROW(cells.SetItem(row, column, Variant(1)), Error) << row << "," << column;
        EXPECT_THROW(cells.GetItem(row, column), Error) << row << "," << column;
    }
    EXPECT_NO_THROW(cells.SetItem(1048576, 16384, Variant(1)));
    EXPECT_THROW(app.GetWorkbooks().at(0).GetWorksheets().GetItem("sheet2"), Error);

    opener->opens = false;
    EXPECT_THROW(app.SetVisible(true), Error);

    Application unwritable("/proc/no-such-folder/", opener);
    unwritable.GetWorkbooks().AddNew("x");
    EXPECT_THROW(unwritable.SetVisible(true), Error);
}

TEST_F(SheetTest, WhatIsNotAReadableWorkbookIsRefused) {
    dir.write("text.xlsx", "just some text");
    dir.write("fake.xlsx", std::string("PK\x03\x04", 4) + "broken zip");
    dir.write("fake.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'));
    dir.write("empty.xls", "");
    Workbooks books;
    for (const char* name : {"text.xlsx", "fake.xlsx", "fake.xls", "empty.xls", "missing.xls"})
        EXPECT_THROW(books.Add(dir.file(name)), Error) << name;
    EXPECT_EQ(books.GetCount(), 0u);
}
