// The phone book's workbooks against an independent spreadsheet library (Debian's openpyxl, run
// by workbook_interop.py): what it writes imports cell for cell, and what the export writes reads
// back in it cell for cell.

#include <cstdio>
#include <fstream>
#include <map>

#include "phone_book_excel_fixture.h"

namespace {

// One cell as the library writes it: kind "s" text, "n" number, "d" date, "dt" date-time.
struct LayoutCell {
    int row, column;
    std::string kind, value;
};

std::string Json(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Hex(const std::string& text) {
    std::string out;
    char buffer[3];
    for (unsigned char c : text) {
        std::snprintf(buffer, sizeof buffer, "%02x", c);
        out += buffer;
    }
    return out;
}

// A text as this library shows it: the format's escapes of control characters other than tab
// and line feed ("_x000D_") are left as they stand by it (our reader decodes them: the round
// trip below checks that).
std::string AsTheLibraryShowsIt(const std::string& text) {
    std::string out;
    char buffer[8];
    for (unsigned char c : text) {
        if (c < 0x20 && c != '\t' && c != '\n') {
            std::snprintf(buffer, sizeof buffer, "_x%04X_", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Runs the helper; its standard output, and whether it ended well.
bool RunHelper(const std::string& arguments, std::string& output) {
    const std::string command = std::string(PELLITH_PYTHON) + " " + PELLITH_INTEROP_SCRIPT + " " + arguments;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    return pclose(pipe) == 0;
}

class WorkbookInteropTest : public PhoneBookExcelTest {
  protected:
    // The library writes a workbook of these sheets; cells listed in `inline` of the first
    // sheet become inline strings.
    std::string LibraryWrites(const std::string& name,
                              const std::vector<std::pair<std::string, std::vector<LayoutCell>>>& sheets,
                              const std::vector<std::pair<int, int>>& inlineCells = {},
                              const std::string& command = "write") {
        std::string layout = "{\"sheets\": [";
        for (size_t s = 0; s < sheets.size(); ++s) {
            layout += (s ? ", " : "") + std::string("{\"name\": ") + Json(sheets[s].first) + ", \"cells\": [";
            for (size_t i = 0; i < sheets[s].second.size(); ++i) {
                const LayoutCell& c = sheets[s].second[i];
                layout += (i ? ", " : "") + std::string("[") + std::to_string(c.row) + ", " +
                        std::to_string(c.column) + ", " + Json(c.kind) + ", " +
                        (c.kind == "n" ? c.value : Json(c.value)) + "]";
            }
            layout += "]}";
        }
        layout += "], \"inline\": [";
        for (size_t i = 0; i < inlineCells.size(); ++i)
            layout += (i ? ", " : "") + std::string("[") + std::to_string(inlineCells[i].first) + ", " +
                    std::to_string(inlineCells[i].second) + "]";
        layout += "]}";
        std::ofstream(At(name + ".json"), std::ios::binary) << layout;
        std::string output;
        EXPECT_TRUE(RunHelper(command + " " + At(name + ".json") + " " + At(name), output)) << output;
        return At(name);
    }
    // Every non-empty cell of the first sheet as the library reads it: (row, column) -> "type:value".
    static std::map<std::pair<int, int>, std::string> LibraryReads(const std::string& path) {
        std::string output;
        EXPECT_TRUE(RunHelper("read " + path, output)) << output;
        std::map<std::pair<int, int>, std::string> cells;
        size_t at = 0;
        while (at < output.size()) {
            const size_t end = output.find('\n', at);
            const std::string line = output.substr(at, end - at);
            at = end == std::string::npos ? output.size() : end + 1;
            int row = 0, column = 0;
            char type[32] = {}, value[1 << 16] = {};
            if (std::sscanf(line.c_str(), "%d\t%d\t%31s\t%65535s", &row, &column, type, value) >= 3)
                cells[{row, column}] = std::string(type) + ":" + value;
        }
        return cells;
    }
};

TEST_F(WorkbookInteropTest, AWorkbookTheLibraryWroteImportsCellForCell) {
    ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(kLangEnglish)), 0);
    // The first sheet is named in the writer's language; the second is not read.
    const std::vector<LayoutCell> cells = {
        {1, 1, "s", "Ad"},
        {2, 1, "s", "  Ann  "},
        {2, 2, "s", "Kadın"},  // the Turkish file's text under an English UI
        {2, 3, "n", "42"},
        {2, 4, "s", "Friends,School"},
        {2, 5, "n", "13800138000"},
        {2, 6, "n", "1234567890123456"},
        {2, 7, "s", "0532 111,222"},
        {2, 8, "d", "1990-05-17"},
        {2, 10, "s", "line one\nline two"},
        {2, 14, "s", "ann@example.org"},
        {2, 16, "dt", "2024-02-29 12:30:05"},
        {3, 1, "s", "名字\t二"},
        {3, 2, "s", "男"},
        {3, 3, "n", "30.5"},
        {3, 9, "n", "0.1"},
        {3, 16, "s", "\n  note\n\n"},
        {4, 1, "s", "Inline one"},
        {4, 2, "s", "Female"},
        {4, 12, "s", "a  b  c"},
    };
    const std::string path = LibraryWrites(
        "library.xlsx", {{"Sayfa1", cells}, {"Sheet1x", {{2, 1, "s", "Not read"}}}}, {{4, 1}, {4, 12}});
    Import(path);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].ToUtf8());

    const struct {
        const char16_t* name;
        int male, age;
        std::string pgroup, work1, area, addr, company, email, note;
    } expected[] = {
        {u"  Ann  ", 1, 42, "Friends,School", "1990-05-17", "", "line one\nline two", "", "ann@example.org",
         "2024-02-29 12:30:05"},
        {u"名字\t二", 0, 30, "", "", "0.1", "", "", "", "\n  note\n\n"},
        {u"Inline one", 1, 0, "", "", "", "", "a  b  c", "", ""},
    };
    for (const auto& e : expected) {
        const std::optional<CUserInfo> c = Stored(e.name);
        ASSERT_TRUE(c) << CString(e.name).ToUtf8();
        EXPECT_EQ(c->male, e.male);
        EXPECT_EQ(c->age, e.age);
        EXPECT_EQ(c->pgroup.ToUtf8(), e.pgroup);
        EXPECT_EQ(c->work1.ToUtf8(), e.work1);
        EXPECT_EQ(c->area.ToUtf8(), e.area);
        EXPECT_EQ(c->addr.ToUtf8(), e.addr);
        EXPECT_EQ(c->company.ToUtf8(), e.company);
        EXPECT_EQ(c->email.ToUtf8(), e.email);
        EXPECT_EQ(c->context.ToUtf8(), e.note);
    }
    EXPECT_FALSE(Stored(u"Not read"));
    EXPECT_EQ(window->contacts.size(), 3u);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"  Ann  :13800138000:1", "  Ann  :1234567890123456:2",
                                                   "  Ann  :0532:3", "  Ann  :111:3", "  Ann  :222:3"}));
}

// Dates, date-times and times read alike from an .xlsx and an .xls that two independent
// libraries wrote: one rule for both readers.
TEST_F(WorkbookInteropTest, DatesReadAlikeFromBothFormats) {
    const struct {
        std::string kind, value, text;
    } cases[] = {
        {"d", "1990-05-17", "1990-05-17"},
        {"d", "2024-02-29", "2024-02-29"},
        {"dt", "2024-02-29 12:30:05", "2024-02-29 12:30:05"},
        {"dt", "1900-03-01 00:00:01", "1900-03-01 00:00:01"},
        {"dt", "2038-01-19 03:14:07", "2038-01-19 03:14:07"},
        {"t", "12:30:05", "12:30:05"},
        {"t", "00:00:01", "00:00:01"},
    };
    std::vector<LayoutCell> cells;
    for (size_t i = 0; i < std::size(cases); ++i)
        cells.push_back({int(i) + 1, 1, cases[i].kind, cases[i].value});
    const std::string xlsx = LibraryWrites("dates.xlsx", {{"Sheet1", cells}});
    const std::string xls = LibraryWrites("dates.xls", {{"Sheet1", cells}}, {}, "write-xls");
    plat::sheet::Workbooks books;
    plat::sheet::Range& fromXlsx = books.Add(xlsx).GetWorksheets().at(0).GetCells();
    plat::sheet::Range& fromXls = books.Add(xls).GetWorksheets().at(0).GetCells();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(fromXlsx.GetItem(int(i) + 1, 1).text(), cases[i].text) << i;
        EXPECT_EQ(fromXls.GetItem(int(i) + 1, 1).text(), cases[i].text) << i;
    }
}

TEST_F(WorkbookInteropTest, WhatTheExportWritesTheLibraryReadsCellForCell) {
    ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(kLangTurkish)), 0);
    CUserInfo ann;
    ann.name = CString::FromUtf8("  Ann  ");
    ann.male = 1;
    ann.age = 7;
    ann.pgroup = CString::FromUtf8("Aile");
    ann.addr = CString::FromUtf8("line one\r\nline two");
    ann.company = CString::FromUtf8("_x0041_ & <co>");
    ann.qq = CString::FromUtf8("007");
    ann.context = CString::FromUtf8("bell\x07 tab\t end ");
    CUserInfo chen;
    chen.name = CString::FromUtf8("陈 Şule");
    chen.male = 2;
    for (const CUserInfo& c : {ann, chen}) ASSERT_TRUE(CAdoRecordU(&g_dbUser).Add(c));
    AddPhone(u"  Ann  ", u"0532", 1);
    AddPhone(u"  Ann  ", u"13800138000", 1);
    window->LoadPersons();  // by name: "  Ann  " before "陈 Şule"
    CPhoneBookExcel(window.get(), sheet, At("")).OnExportPhoneBookExcel();
    ASSERT_EQ(sheet->opened.size(), 1u);

    std::map<std::pair<int, int>, std::string> want;
    const int titles[16] = {27, 30, 31, 28, 29, 225, 226, 203, 204, 205, 213, 206, 209, 207, 208, 32};
    for (int c = 0; c < 16; ++c) want[{1, c + 1}] = "str:" + Hex(GetLangText(titles[c]).ToUtf8());
    const std::vector<std::string> annRow = {"  Ann  ",
                                             GetLangText(36).ToUtf8(),
                                             "7",
                                             "Aile",
                                             "13800138000,0532",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "line one\r\nline two",
                                             "",
                                             "_x0041_ & <co>",
                                             "",
                                             "",
                                             "007",
                                             "bell\x07 tab\t end "};
    const std::vector<std::string> chenRow = {"陈 Şule", "-", "0"};
    for (int c = 0; c < 16; ++c)
        if (!annRow[c].empty()) want[{2, c + 1}] = "str:" + Hex(AsTheLibraryShowsIt(annRow[c]));
    for (int c = 0; c < 3; ++c) want[{3, c + 1}] = "str:" + Hex(chenRow[c]);
    const auto got = LibraryReads(sheet->opened[0]);
    for (const auto& [at, value] : want) {
        auto it = got.find(at);
        EXPECT_TRUE(it != got.end() && it->second == value)
            << at.first << "," << at.second << ": " << (it == got.end() ? "missing" : it->second) << " vs "
            << value;
    }
    EXPECT_EQ(got.size(), want.size());

    // And back into an empty phone book: the same contacts.
    window->FreeContacts();
    OpenPhoneBook("fresh.mdb");
    Import(sheet->opened[0]);
    const std::optional<CUserInfo> a = Stored(u"  Ann  ");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->addr, ann.addr);
    EXPECT_EQ(a->company, ann.company);
    EXPECT_EQ(a->qq, ann.qq);
    EXPECT_EQ(a->context, ann.context);
    EXPECT_EQ(a->male, 1);
    EXPECT_TRUE(Stored(u"陈 Şule"));
}

}  // namespace
