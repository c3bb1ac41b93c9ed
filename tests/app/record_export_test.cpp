// The record export against a stand-in main window: a real column list, real databases, the real
// progress and export-mode dialogs, and a real .xlsx file read back; only the desktop's
// spreadsheet program is a fake that records what it was asked to open.
#include "app/RecordExport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "../store/data_root_fixture.h"
#include "controls/draw_list.h"
#include "dialogs/progress_dialog.h"
#include "platform/ado/connection.h"
#include "platform/sheet/sheet.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "resources/dialogs/small_dialog_ids.h"
#include "store/ado_record_r.h"
#include "store/ado_record_u.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

using plat::sheet::Variant;

namespace {
struct FakeSpreadsheet : plat::sheet::Opener {
    bool installed = true;
    std::function<void()> onAsked;  // runs on the export's thread
    std::vector<std::string> opened;
    bool available() override {
        if (onAsked) onAsked();
        return installed;
    }
    bool open(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
};

class TestMainWindow : public CWnd, public CDrawListOwner, public CRecordExportOwner {
  public:
    TestMainWindow() {
        Create(nullptr, u"main", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 900, 500), nullptr, 0);
        list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 400), this, 1001);
        for (int c = 0; c < 11; ++c) list.InsertColumn(CString(u" "), 0, 60);
        list.AppendFillColumn();
        for (int id : {1021, 1020}) {
            buttons.push_back(std::make_unique<CWnd>());
            buttons.back()->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 400, 50, 420), this, id);
        }
        progress.Create(CDlgProgress::IDD, this);
    }
    // One record-view row: cell c holds "r<row>c<c>".
    void AddRow(int row) {
        list.InsertItem(CString(u"x"));
        for (int c = 1; c < 11; ++c) {
            CString text;
            text.Format(u"r%dc%d", row, c);
            list.SetItemText(row, c, text);
        }
    }
    bool Enabled(int id) const { return GetDlgItem(id)->IsWindowEnabled(); }

    // CDrawListOwner
    int GetListViewMode() const override { return viewMode; }
    void StartChannelMonitor(int, int) override {}
    void OnRecordListMenu(int, int, int) override {}
    // CRecordExportOwner
    CWnd* GetExportWindow() override { return this; }
    CDrawListCtrl* GetRecordList() override { return &list; }
    int IsMultiPage() const override { return multiPage; }
    SqlQuery GetRecordQuery() const override { return query; }
    CDlgProgress* GetProgressDialog() override { return &progress; }
    void HideQueryDialog() override { ++queryHidden; }

    CDrawListCtrl list{this};
    std::vector<std::unique_ptr<CWnd>> buttons;
    CDlgProgress progress;
    int viewMode = 0;
    int multiPage = 0;
    int queryHidden = 0;
    SqlQuery query{CString(u"select * from Record order by id asc"), {}};
};

class RecordExportTest : public DataRootTest {
  protected:
    void SetUp() override {
        DataRootTest::SetUp();
        std::filesystem::create_directories(At("language"));
        std::filesystem::copy_file(PELLITH_LANGUAGE_SOURCE_DIR "/Menu_English.xml",
                                   At("language/Menu_English.xml"));
        ASSERT_EQ(g_LanguageFile.Load("language/Menu_English.xml"), 0);
        ASSERT_TRUE(plat::make_dirs(ProgramLogFolder()));
        m_Config.m_Log = 1;
        OpenNew(g_dbRecord, "dbR.mdb");
        OpenNew(g_dbUser, "dbU.mdb");
        CAdoRecordR(&g_dbRecord).CreateTable();
        CAdoRecordU(&g_dbUser).CreateTable();
        CAdoRecordUP(&g_dbUser).CreateTable();
        ui_hooks::set_message_box_answerer([this](const CString& text, const CString&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
        ui_hooks::set_modal_dialog_answerer([this](CDialog&) { ++modeAsked; });  // left open: cancelled
        window = std::make_unique<TestMainWindow>();
        exporter = std::make_unique<CRecordExport>(*window, sheet);
    }
    void TearDown() override {
        exporter.reset();
        window.reset();
        ui_hooks::set_message_box_answerer({});
        ui_hooks::set_modal_dialog_answerer({});
        g_dbRecord.Close();
        g_dbUser.Close();
        DataRootTest::TearDown();
    }
    static void OpenNew(CAdoDb& db, const std::string& name) {
        const std::string path = plat::data_root() + name;
        plat::ado::Connection::create_file(path);
        ASSERT_EQ(db.OpenAccessDatabase(CString::FromUtf8(path), {}, {}), 1);
    }
    static void AddRecord(const char16_t* number, int direction, const COleDateTime& start) {
        CRecordObject r;
        r.fsk = number;
        r.call_direction = direction;
        r.record_time_start = start;
        ASSERT_EQ(CAdoRecordR(&g_dbRecord).Add(r), 1);
    }
    static void AddPhone(const char16_t* name, const char16_t* phone) {
        PhoneRecord p;
        p.name = name;
        p.phone = phone;
        p.phone_type = 1;
        ASSERT_EQ(CAdoRecordUP(&g_dbUser).Add(p), 1);
    }
    // Runs the export to its end on the UI thread's queue (the 15 s only guard a hang).
    void Export() {
        exporter->OnExportXls();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (exporter->IsExporting() && std::chrono::steady_clock::now() < end) {
            PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(exporter->IsExporting());
        PumpPendingMessages();
    }
    // The one workbook shown, read back from its file.
    plat::sheet::Range& Shown() {
        EXPECT_EQ(sheet->opened.size(), 1u);
        if (sheet->opened.empty()) throw std::runtime_error("nothing shown");
        EXPECT_EQ(sheet->opened[0], At("sample1.xlsx"));
        return books.Add(sheet->opened[0]).GetWorksheets().GetItem("sheet1").GetCells();
    }
    static std::string U8(const CString& s) { return s.ToUtf8(); }
    void ExpectHeader(plat::sheet::Range& cells) {
        const CString titles[10] = {GetLangText(169),  GetColumnName(1), GetColumnName(2), GetLangText(170),
                                    GetLangText(171),  GetLangText(172), GetLangText(173), GetColumnName(5),
                                    GetColumnName(16), GetColumnName(17)};
        for (int c = 0; c < 10; ++c) EXPECT_EQ(cells.GetItem(1, c + 1).text(), U8(titles[c])) << c;
    }
    void ExpectEndedCleanly() {
        EXPECT_TRUE(window->Enabled(1021));
        EXPECT_TRUE(window->Enabled(1020));
        EXPECT_FALSE(window->progress.IsWindowVisible());
    }

    std::shared_ptr<FakeSpreadsheet> sheet = std::make_shared<FakeSpreadsheet>();
    std::unique_ptr<TestMainWindow> window;
    std::unique_ptr<CRecordExport> exporter;
    plat::sheet::Workbooks books;
    std::vector<CString> boxes;
    int modeAsked = 0;
};
}  // namespace

TEST_F(RecordExportTest, OnePageExportsTheListWithoutAskingAndSwapsStartTimeAndArea) {
    for (int r = 0; r < 3; ++r) window->AddRow(r);
    Export();
    EXPECT_EQ(modeAsked, 0);
    EXPECT_EQ(window->queryHidden, 1);
    plat::sheet::Range& cells = Shown();
    ExpectHeader(cells);
    const int source[10] = {1, 2, 3, 4, 5, 6, 8, 7, 9, 10};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(cells.GetItem(r + 2, c + 1),
                      Variant("r" + std::to_string(r) + "c" + std::to_string(source[c])))
                << r << "," << c;
    EXPECT_EQ(cells.GetItem(5, 1).type(), Variant::Type::Empty);
    EXPECT_EQ(window->progress.m_progress.GetPos(), 3);
    ExpectEndedCleanly();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RecordExportTest, AnEmptyListGivesTheHeaderRowOnlyAndIsShown) {
    Export();
    plat::sheet::Range& cells = Shown();
    ExpectHeader(cells);
    EXPECT_EQ(cells.cells().size(), 10u);
    ExpectEndedCleanly();
}

TEST_F(RecordExportTest, AllRecordsFillFiveColumnsWithTheContactFoundByTheNumbersEnd) {
    window->multiPage = 1;
    ui_hooks::set_modal_dialog_answerer([this](CDialog& d) {
        ++modeAsked;
        dynamic_cast<CButton*>(d.GetDlgItem(ExportModeDialogIds::AllPages))->Click();
        dynamic_cast<CButton*>(d.GetDlgItem(IDOK))->Click();
    });
    window->AddRow(0);              // the page is not what this mode exports
    AddPhone(u"Six", u"345678");    // the last six digits of 12345678
    AddPhone(u"Other", u"995678");  // shares only the last five
    AddPhone(u"Short", u"110");
    const COleDateTime at(2024, 3, 4, 5, 6, 7);
    AddRecord(u"12345678", 0, at);
    AddRecord(u"665678", 1, at);
    AddRecord(u"110", 1, at);
    AddRecord(u"1100", 0, at);  // fewer than five: exact only
    AddRecord(u"", 1, at);
    Export();
    EXPECT_EQ(modeAsked, 1);
    EXPECT_EQ(exporter->m_nExportMode, 1);
    plat::sheet::Range& cells = Shown();
    // Its own five titles over its own five columns: number, name, direction, number, start.
    const CString titles[5] = {GetLangText(169), GetLangText(170), GetLangText(171), GetLangText(172),
                               GetLangText(173)};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(cells.GetItem(1, c + 1).text(), U8(titles[c])) << c;
    for (int c = 6; c <= 10; ++c) EXPECT_EQ(cells.GetItem(1, c).type(), Variant::Type::Empty) << c;
    const std::string out = U8(GetLangText(9)), in = U8(GetLangText(10));
    const struct {
        const char* name;
        std::string direction;
        const char* number;
    } rows[] = {
        {"Six", out, "12345678"}, {"", in, "665678"}, {"Short", in, "110"}, {"", out, "1100"}, {"", in, ""}};
    int row = 2;
    for (const auto& r : rows) {
        EXPECT_EQ(cells.GetItem(row, 1), Variant(row - 1)) << row;
        EXPECT_EQ(cells.GetItem(row, 2).text(), r.name) << row;
        EXPECT_EQ(cells.GetItem(row, 3).text(), r.direction) << row;
        EXPECT_EQ(cells.GetItem(row, 4).text(), r.number) << row;  // stored as text, the mark dropped
        EXPECT_EQ(cells.GetItem(row, 5).text(), "2024-03-04 05:06:07") << row;
        for (int c = 6; c <= 10; ++c) EXPECT_EQ(cells.GetItem(row, c).type(), Variant::Type::Empty) << row;
        ++row;
    }
    EXPECT_EQ(cells.GetItem(row, 1).type(), Variant::Type::Empty);
    ExpectEndedCleanly();
}

TEST_F(RecordExportTest, ManyPagesAskFirstAndCancellingExportsNothing) {
    window->multiPage = 1;
    Export();
    EXPECT_EQ(modeAsked, 1);
    EXPECT_TRUE(sheet->opened.empty());
    EXPECT_TRUE(window->Enabled(1021));
    EXPECT_EQ(window->queryHidden, 0);
}

TEST_F(RecordExportTest, WithoutASpreadsheetProgramTheUserIsToldAndNothingIsWritten) {
    sheet->installed = false;
    window->AddRow(0);
    Export();
    EXPECT_EQ(boxes, std::vector<CString>{CString(u"Please Install Excel First")});
    EXPECT_TRUE(sheet->opened.empty());
    EXPECT_FALSE(std::filesystem::exists(At("sample1.xlsx")));
    ExpectEndedCleanly();
}

TEST_F(RecordExportTest, TheLiveChannelViewExportsNothing) {
    window->viewMode = 1;
    window->AddRow(0);
    Export();
    EXPECT_TRUE(sheet->opened.empty());
    EXPECT_TRUE(boxes.empty());
    ExpectEndedCleanly();
}

TEST_F(RecordExportTest, ExitingStopsAfterTheCurrentRowAndShowsWhatWasWritten) {
    for (int r = 0; r < 5; ++r) window->AddRow(r);
    sheet->onAsked = [this] { exporter->SetExiting(true); };  // the exit begins as the export starts
    Export();
    plat::sheet::Range& cells = Shown();
    EXPECT_EQ(cells.GetItem(2, 1), Variant("r0c1"));
    EXPECT_EQ(cells.GetItem(3, 1).type(), Variant::Type::Empty);
    ExpectEndedCleanly();
}

TEST_F(RecordExportTest, AWorkbookThatCannotBeSavedIsReportedNotPassedOffAsShown) {
    exporter = std::make_unique<CRecordExport>(*window, sheet, At("no-such-folder/"));
    window->AddRow(0);
    Export();
    EXPECT_TRUE(sheet->opened.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].ToUtf8().find("no-such-folder"), std::string::npos);
    ExpectEndedCleanly();
    // Another export may start afterwards.
    exporter = std::make_unique<CRecordExport>(*window, sheet);
    Export();
    EXPECT_EQ(sheet->opened.size(), 1u);
}

TEST_F(RecordExportTest, ASecondExportGetsAFileOfItsOwn) {
    window->AddRow(0);
    Export();
    Export();
    EXPECT_EQ(sheet->opened, (std::vector<std::string>{At("sample1.xlsx"), At("sample2.xlsx")}));
    EXPECT_TRUE(std::filesystem::exists(At("sample1.xlsx")));
    ExpectEndedCleanly();
}
