// The phone book written to a real .xlsx file and read back into a real SQLite phone book, against
// a main window stand-in with a real tree; the spreadsheet program is faked.

#include "phone_book_excel_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PhoneBookImport.h"
#include "store/program_log.h"

namespace {

TEST(PhoneBookExcelTokens, EveryNonDialCharacterSeparatesNumbers) {
    const struct {
        const char16_t* text;
        std::vector<std::string> numbers;
    } cases[] = {
        {u"1001 1002 1003", {"1001", "1002", "1003"}},
        {u"'8001,8002", {"8001", "8002"}},
        {u"p12*3#", {"p12*3#"}},
        {u"  -0532-P9 ,", {"0532", "P9"}},
        {u"", {}},
        {u"', -", {}},
    };
    for (const auto& c : cases) {
        CString text(c.text), token;
        std::vector<std::string> got;
        for (CPhoneBookExcel::NextToken(token, text); !token.IsEmpty();
             CPhoneBookExcel::NextToken(token, text))
            got.push_back(token.ToUtf8());
        EXPECT_EQ(got, c.numbers) << CString(c.text).ToUtf8();
        EXPECT_TRUE(text.IsEmpty());
    }
}

// The export writes the UI's own sex texts, so each language's must read back under every UI
// language.
TEST_F(PhoneBookExcelTest, SexTextsOfEveryLanguageReadBack) {
    const struct {
        int language;
        const char* cell;
        int male;
    } cases[] = {
        {kLangEnglish, "Male", 0},   {kLangEnglish, "Female", 1}, {kLangEnglish, "Famale", 1},
        {kLangEnglish, "男", 0},     {kLangEnglish, "女", 1},     {kLangEnglish, "Erkek", 0},
        {kLangEnglish, "Kadin", 1},  {kLangEnglish, "male", 2},   {kLangEnglish, "", 2},
        {kLangEnglish, "-", 2},      {kLangTurkish, "Kadın", 1},  {kLangTurkish, "Erkek", 0},
        {kLangChinese, "女", 1},     {kLangTurkish, "Female", 1}, {kLangChinese, "Kadın", 1},
        {kLangTurkish, "Male", 0},   {kLangEnglish, "Kadın", 1},  {kLangChinese, "Female", 1},
        {kLangTurkish, "female", 2},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(c.language)), 0);
        EXPECT_EQ(CPhoneBookExcel::ParseSex(CString::FromUtf8(c.cell)), c.male)
            << c.language << " " << c.cell;
    }
}

TEST_F(PhoneBookExcelTest, ExportedBookImportsIntoAnEmptyPhoneBook) {
    const CString longWork = CString::FromUtf8(std::string(150, 'w'));
    const CString longNote = CString::FromUtf8(std::string(150, 'n'));
    CUserInfo ann;
    ann.name = CString(u"Ann");
    ann.male = 1;
    ann.age = 42;
    ann.pgroup = CString(u"Friends,School");
    ann.work1 = longWork;
    ann.email = CString(u"ann@example.org");
    ann.context = longNote;
    CUserInfo bob;
    bob.name = CString(u"Bob");
    bob.male = 2;
    for (const CUserInfo& c : {ann, bob}) ASSERT_TRUE(CAdoRecordU(&g_dbUser).Add(c));
    AddPhone(u"Ann", u"1001", 1);
    AddPhone(u"Ann", u"1003", 0);
    AddPhone(u"Ann", u"555", 3);
    AddPhone(u"Bob", u"p77#", 2);
    window->LoadPersons();

    CPhoneBookExcel(window.get(), sheet, At("")).OnExportPhoneBookExcel();
    ASSERT_EQ(sheet->opened.size(), 1u);
    EXPECT_TRUE(boxes.empty());

    plat::sheet::Worksheets read;
    plat::sheet::read_xlsx(sheet->opened[0], read);
    plat::sheet::Range& cells = read.GetItem("sheet1").GetCells();
    const int titles[16] = {27, 30, 31, 28, 29, 225, 226, 203, 204, 205, 213, 206, 209, 207, 208, 32};
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(cells.GetItem(1, c + 1).text(), GetLangText(titles[c]).ToUtf8()) << c;
    const std::vector<std::string> annRow = {"Ann",       "Female",
                                             "42",        "Friends,School",
                                             "1003,1001", "",
                                             "555",       longWork.ToUtf8(),
                                             "",          "",
                                             "",          "",
                                             "",          "ann@example.org",
                                             "",          longNote.ToUtf8()};
    const std::vector<std::string> bobRow = {"Bob", "-", "0", "", "", "p77#", "", "",
                                             "",    "",  "",  "", "", "",     "", ""};
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(cells.GetItem(2, c + 1).text(), annRow[c]) << c;
        EXPECT_EQ(cells.GetItem(3, c + 1).text(), bobRow[c]) << c;
    }
    EXPECT_EQ(cells.GetItem(4, 1).text(), "");

    // Back into a phone book of no contacts: the same contacts, fields of the form cut to 100.
    window->FreeContacts();
    OpenPhoneBook("fresh.mdb");
    Import(sheet->opened[0]);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->Names(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(window->tree.GetChildCount(nullptr), 2);
    const std::optional<CUserInfo> a = Stored(u"Ann");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->male, 1);
    EXPECT_EQ(a->age, 42);
    EXPECT_EQ(a->pgroup, CString(u"Friends,School"));
    EXPECT_EQ(a->work1, longWork.Left(100));
    EXPECT_EQ(a->email, CString(u"ann@example.org"));
    EXPECT_EQ(a->context, longNote);
    EXPECT_EQ(window->contacts[0]->work1, longWork.Left(100));
    EXPECT_EQ(Stored(u"Bob")->male, 2);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"Ann:1003:1", "Ann:1001:1", "Ann:555:3", "Bob:p77#:2"}));
    EXPECT_EQ(sheet->opened.back(), sheet->opened[0]);  // the chosen workbook is shown
}

TEST_F(PhoneBookExcelTest, ImportSkipsKnownNamesAndStopsAtTheFirstEmptyName) {
    CUserInfo ann;
    ann.name = CString(u"Ann");
    ann.age = 7;
    ASSERT_TRUE(CAdoRecordU(&g_dbUser).Add(ann));
    const std::string path =
        WriteSheet("in.xlsx", {{"title"},
                               {"Ann", "Male", "30", "", "111"},
                               {"Cem", "Erkek", " 25 years", "Work", "0532 111 22,33", "", "9"},
                               {"", "Male", "", "", "444"},
                               {"Dan", "Male", "", "", "555"}});
    Import(path);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->Names(), (std::vector<std::string>{"Cem"}));
    EXPECT_EQ(Stored(u"Ann")->age, 7);
    EXPECT_EQ(Stored(u"Cem")->age, 25);
    EXPECT_FALSE(Stored(u"Dan"));
    EXPECT_EQ(Numbers(),
              (std::vector<std::string>{"Cem:0532:1", "Cem:111:1", "Cem:22:1", "Cem:33:1", "Cem:9:3"}));

    // A name that would break out of a quoted SQL text is just a name.
    const std::string quoted = WriteSheet("quoted.xlsx", {{"title"}, {"O'Neil", "", "", "", "1' or '1'='1"}});
    Import(quoted);
    EXPECT_TRUE(Stored(u"O'Neil"));
    EXPECT_EQ(Numbers().back(), "O'Neil:1:1");
}

TEST_F(PhoneBookExcelTest, ImportRefusalsLeaveThePhoneBookAlone) {
    const std::string empty = WriteSheet("empty.xlsx", {{"title"}, {"", "Male"}, {"Eve"}});
    const struct {
        std::optional<std::string> file;  // none: cancelled
        bool installed;
        std::vector<std::string> boxes;
    } cases[] = {
        {std::nullopt, true, {}},
        {At("missing.xlsx"), true, {GetLangText(228).ToUtf8()}},
        {empty, false, {GetLangText(227).ToUtf8()}},
        {empty, true, {}},
    };
    for (const auto& c : cases) {
        boxes.clear();
        sheet->installed = c.installed;
        chosen = c.file ? CString::FromUtf8(*c.file) : CString();
        CPhoneBookExcel(window.get(), sheet, At("")).OnImportPhoneBookExcel();
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_TRUE(window->contacts.empty());
        EXPECT_FALSE(Stored(u"Eve"));
    }

    // A file that is no workbook: one error box, nothing imported, nothing shown.
    {
        std::FILE* f = std::fopen(At("junk.xlsx").c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("no workbook", f);
        std::fclose(f);
    }
    boxes.clear();
    sheet->opened.clear();
    Import(At("junk.xlsx"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{GetLangText(341).ToUtf8()});  // the user's words
    EXPECT_TRUE(window->contacts.empty());
    EXPECT_TRUE(sheet->opened.empty());
}

TEST_F(PhoneBookExcelTest, ExportWithoutSpreadsheetProgramSaysSo) {
    sheet->installed = false;
    CPhoneBookExcel(window.get(), sheet, At("")).OnExportPhoneBookExcel();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Please Install Excel First"}));
    EXPECT_TRUE(sheet->opened.empty());
}

}  // namespace

namespace {

// A workbook made by a spreadsheet program in another language names its sheet in that language.
TEST_F(PhoneBookExcelTest, WithoutASheetCalledSheet1TheFirstSheetIsRead) {
    plat::sheet::Workbook book("in");
    book.GetWorksheets().Add("Sayfa1").GetCells().Store(2, 1, Variant("Ayşe"));
    book.GetWorksheets().Add("Sayfa2").GetCells().Store(2, 1, Variant("Other"));
    book.SaveAs(At("sayfa.xlsx"));
    Import(At("sayfa.xlsx"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"Ayşe"});
}

// The reader's refusals reach the user in their language, whatever the reader's own words.
TEST_F(PhoneBookExcelTest, RefusedWorkbooksAreToldInTheUsersLanguage) {
    // One shared string of a cell's most characters shown by 2100 cells: a file of a few
    // hundred KB whose cells hold 69 MB of text.
    plat::sheet::Workbook book("in");
    plat::sheet::Range& cells = book.GetWorksheets().Add("Sheet1").GetCells();
    const Variant big(std::string(32767, 'n'));
    for (int r = 2; r < 2102; ++r) cells.Store(r, 1, big);
    book.SaveAs(At("amplified.xlsx"));
    for (int language : {kLangEnglish, kLangTurkish, kLangChinese}) {
        ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(language)), 0);
        boxes.clear();
        Import(At("amplified.xlsx"));
        EXPECT_EQ(Boxes(), std::vector<std::string>{GetLangText(342).ToUtf8()}) << language;
        EXPECT_TRUE(StoredNames().empty());
    }
}

// Rows beyond one batch all arrive, in the phone book and in the window's list alike.
TEST_F(PhoneBookExcelTest, ImportOfManyBatchesStoresEveryRowAndListsWhatItStored) {
    std::vector<std::vector<std::string>> rows = {{"title"}};
    const int n = CPhoneBookImport::kBatchRows * 2 + 17;
    for (int i = 0; i < n; ++i)
        rows.push_back({"c" + std::to_string(i), "Male", "", "", std::to_string(1000 + i)});
    Import(WriteSheet("many.xlsx", rows));
    EXPECT_TRUE(boxes.empty());
    const std::vector<std::string> stored = StoredNames();
    ASSERT_EQ(stored.size(), size_t(n));
    EXPECT_EQ(window->Names(), stored);
    EXPECT_EQ(window->tree.GetChildCount(nullptr), n);
    EXPECT_EQ(Numbers().back(), "c" + std::to_string(n - 1) + ":" + std::to_string(1000 + n - 1) + ":1");
}

// Cancel stops the worker after its current row: what it committed stays, and the list shows
// exactly that.
TEST_F(PhoneBookExcelTest, CancelKeepsWhatWasCommittedAndListsIt) {
    std::vector<std::vector<std::string>> rows = {{"title"}};
    for (int i = 0; i < 20000; ++i) rows.push_back({"c" + std::to_string(i), "", "", "", std::to_string(i)});
    const std::string path = WriteSheet("cancelled.xlsx", rows);
    int asked = 0;
    ui_hooks::set_modal_dialog_answerer([&](CDialog& d) {
        ++asked;
        dynamic_cast<CButton*>(d.GetDlgItem(IDCANCEL))->Click();
    });
    Import(path);
    ui_hooks::set_modal_dialog_answerer({});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(boxes.empty());
    const std::vector<std::string> stored = StoredNames();
    EXPECT_LT(stored.size(), 20000u);
    EXPECT_EQ(window->Names(), stored);
    // A prefix of the sheet, each contact with its number.
    for (size_t i = 0; i < stored.size(); ++i) ASSERT_EQ(stored[i], "c" + std::to_string(i));
    EXPECT_EQ(Numbers().size(), stored.size());
}

// A note longer than a cell can hold is cut at the format's limit, the cut logged with the
// contact, and the export finishes.
TEST_F(PhoneBookExcelTest, ALongNoteIsCutAtTheCellLimitAndTheExportFinishes) {
    CUserInfo ann;
    ann.name = CString(u"Ann");
    ann.context = CString::FromUtf8(std::string(40000, 'n'));
    CUserInfo bob;
    bob.name = CString(u"Bob");
    // A character outside the basic plane across the limit is not halved.
    bob.context = CString::FromUtf8(std::string(32766, 'b') + "😀" + "tail");
    for (const CUserInfo& c : {ann, bob}) ASSERT_TRUE(CAdoRecordU(&g_dbUser).Add(c));
    window->LoadPersons();
    CPhoneBookExcel(window.get(), sheet, At("")).OnExportPhoneBookExcel();
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(sheet->opened.size(), 1u);
    plat::sheet::Worksheets read;
    plat::sheet::read_xlsx(sheet->opened[0], read);
    plat::sheet::Range& cells = read.at(0).GetCells();
    EXPECT_EQ(cells.GetItem(2, 16).text(), std::string(32767, 'n'));
    EXPECT_EQ(cells.GetItem(3, 16).text(), std::string(32766, 'b'));
    const std::string log = LogText();
    EXPECT_NE(log.find("column 16 of contact Ann: 40000 characters cut to 32767"), std::string::npos) << log;
    EXPECT_NE(log.find("column 16 of contact Bob"), std::string::npos);
}

}  // namespace

namespace {

// The program's exit (SIGTERM or the Exit command reach CPellithDlg::ExitApplication, which
// stops the import) while an import runs: the import ends at its next row with what it
// committed kept and listed, and the command returns, so the exit can go on.
TEST_F(PhoneBookExcelTest, TheProgramsExitStopsARunningImport) {
    std::vector<std::vector<std::string>> rows = {{"title"}};
    const int n = 60000;
    for (int i = 0; i < n; ++i) rows.push_back({"c" + std::to_string(i), "", "", "", std::to_string(i)});
    const std::string path = WriteSheet("exit.xlsx", rows);
    struct ExitingWindow : Window {
        CPhoneBookExcel* excel = nullptr;
        int stops = 0;
        void OnTimer(UINT_PTR id) override {
            KillTimer(id);
            ++stops;
            excel->StopImport();
        }
    };
    auto exiting = std::make_unique<ExitingWindow>();
    CPhoneBookExcel excel(exiting.get(), sheet, At(""));
    exiting->excel = &excel;
    exiting->SetTimer(1, 1);
    chosen = CString::FromUtf8(path);
    excel.OnImportPhoneBookExcel();
    EXPECT_EQ(exiting->stops, 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(sheet->opened.empty());  // nothing started on the way out
    const std::vector<std::string> stored = StoredNames();
    EXPECT_LT(stored.size(), size_t(n));
    EXPECT_EQ(exiting->Names(), stored);
    for (size_t i = 0; i < stored.size(); ++i) ASSERT_EQ(stored[i], "c" + std::to_string(i));
}

}  // namespace

namespace {

// A contact the phone book refuses to store (a full disk, a damaged file; a trigger stands in
// for them, since root writes read-only files) stops the import with the user told, and the
// contacts before it stay. A name already in the book is still only skipped.
TEST_F(PhoneBookExcelTest, AContactThatCannotBeStoredStopsTheImportAndIsTold) {
    CUserInfo ann;
    ann.name = CString(u"Ann");
    ASSERT_TRUE(CAdoRecordU(&g_dbUser).Add(ann));
    ASSERT_TRUE(g_dbUser.SqlExecute(u"CREATE TRIGGER refuse BEFORE INSERT ON UserB WHEN NEW.name = 'Cem' "
                                    u"BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    Import(WriteSheet("refused.xlsx", {{"title"}, {"Ann"}, {"Bob"}, {"Cem"}, {"Dan"}}));
    EXPECT_EQ(Boxes(), std::vector<std::string>{GetLangText(343).ToUtf8()});
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(window->Names(), std::vector<std::string>{"Bob"});
}

}  // namespace
