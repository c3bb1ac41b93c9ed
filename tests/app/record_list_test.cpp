// The record list of the main window on a real column list (offscreen) over real call-record and
// phone-book files: paging, numbering, filters, contact lookups, deletion and refills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/RecordList.h"
#include "app/RecordRow.h"
#include "controls/draw_list.h"
#include "platform/ado/connection.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/temp_dir.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wnd.h"
#include "store/ado_record_r.h"
#include "store/ado_record_u.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

// Failures show the texts, not the bytes of the object.
void PrintTo(const CString& text, std::ostream* os) {
    *os << '"' << text.ToUtf8() << '"';
}

namespace {

using Ids = std::vector<int>;

int Int(const CString& text) {
    return text.IsEmpty() ? -1 : std::stoi(text.ToUtf8());
}

// Stands in for the main window: its list, buttons, radio row and page text as plain state.
class ListWindow : public CWnd, public CDrawListOwner, public CRecordListOwner {
  public:
    ListWindow() {
        Create(nullptr, u"main", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 900, 500), nullptr, 0);
        list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 400), this, 0x10002);
        SetUpRecordColumns(list);
    }
    // CDrawListOwner
    int GetListViewMode() const override { return viewMode; }
    void StartChannelMonitor(int, int) override {}
    void OnRecordListMenu(int, int, int) override {}
    // CRecordListOwner
    CDrawListCtrl* GetRecordList() override { return &list; }
    CWnd* GetOwnerWindow() override { return this; }
    void SetListViewMode(int mode) override { viewMode = mode; }
    void EnableButton(UINT id, BOOL enable) override { enabled[id] = enable != 0; }
    void SetRadioCheck(UINT id, int check) override { checked[id] = check; }
    void ShowRadio(UINT id, BOOL show) override { shown[id] = show != 0; }
    void DrawPageText() override { pageTexts.push_back(records.GetPageText()); }
    void RebuildChannelRows() override { ++channelRebuilds; }

    // First, previous, next, last.
    std::vector<bool> PageButtons() {
        return {enabled[RecordListIds::kFirst], enabled[RecordListIds::kPrevious],
                enabled[RecordListIds::kNext], enabled[RecordListIds::kLast]};
    }
    std::vector<int> Column(int column) const {
        std::vector<int> values;
        for (int r = 0; r < list.GetItemCount(); ++r) values.push_back(Int(list.GetItemText(r, column)));
        return values;
    }

    CDrawListCtrl list{this};
    CRecordList records{this};
    int viewMode = 0;
    int channelRebuilds = 0;
    std::map<UINT, bool> enabled;
    std::map<UINT, int> checked;
    std::map<UINT, bool> shown;
    std::vector<CString> pageTexts;
};

class RecordListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.ok());
        setenv("PELLITH_DATA_DIR", (tmp_.path() + "/").c_str(), 1);
        root_ = plat::data_root();
        plat::make_dirs(ProgramLogFolder());
        m_Config.m_Log = 1;
        m_Config.m_PageCount = 100;
        m_Config.m_RecentRecordCount = 30;
        std::filesystem::create_directories(root_ + "language");
        std::filesystem::copy_file(PELLITH_LANGUAGE_SOURCE_DIR "/Menu_English.xml",
                                   root_ + "language/Menu_English.xml");
        ASSERT_EQ(g_LanguageFile.Load("language/Menu_English.xml"), 0);
        OpenNew(g_dbRecord, "dbR.mdb");
        OpenNew(g_dbUser, "dbU.mdb");
        CAdoRecordR(&g_dbRecord).CreateTable();
        CAdoRecordU(&g_dbUser).CreateTable();
        CAdoRecordUP(&g_dbUser).CreateTable();
        g_dbUser.SqlExecute(u"delete from UserP");
        g_dbUser.SqlExecute(u"delete from UserB");
        clock_.set_local_time({2025, 3, 14, 12, 0, 0, 0, 0});
        plat::set_clock_for_testing(&clock_);
        ui_hooks::set_message_box_answerer([this](const CString& text, const CString& caption, UINT type) {
            asked.push_back({text, caption, type});
            return answer;
        });
        window = std::make_unique<ListWindow>();
    }
    void TearDown() override {
        window.reset();
        ui_hooks::set_message_box_answerer({});
        plat::set_clock_for_testing(nullptr);
        g_dbRecord.Close();
        g_dbUser.Close();
        unsetenv("PELLITH_DATA_DIR");
    }
    static void OpenNew(CAdoDb& db, const std::string& name) {
        const std::string path = plat::data_root() + name;
        plat::ado::Connection::create_file(path);
        ASSERT_EQ(db.OpenAccessDatabase(CString::FromUtf8(path), {}, {}), 1);
    }

    // A record that starts `minutes` after 2025-03-01 00:00.
    static void AddRecord(int minutes, const CString& fsk = u"8001234", int direction = 0, int talked = 5) {
        CRecordObject r;
        r.line_id = 2;
        r.record_time_start = COleDateTime(COleDateTime(2025, 3, 1, 0, 0, 0).m_dt + minutes / 1440.0);
        r.fsk = fsk;
        r.dtmf = u"801";
        r.address = u"Somewhere";
        r.call_direction = direction;
        r.talked_time = talked;
        ASSERT_EQ(CAdoRecordR(&g_dbRecord).Add(r), 1);
    }
    static void AddRecords(int count) {
        g_dbRecord.SqlExecute(u"begin");
        for (int i = 0; i < count; ++i) AddRecord(i);
        g_dbRecord.SqlExecute(u"commit");
    }
    static int StoredRecords() {
        CAdoRecordR rs(&g_dbRecord);
        rs.Open(u"select * from Record");
        return rs.GetRecordCount();
    }
    static void AddContact(const CString& name, const CString& phone, const CString& group = {},
                           const CString& note = {}) {
        CUserInfo contact;
        contact.name = name;
        contact.pgroup = group;
        contact.context = note;
        CAdoRecordU(&g_dbUser).Add(contact);
        PhoneRecord p;
        p.name = name;
        p.phone = phone;
        ASSERT_EQ(CAdoRecordUP(&g_dbUser).Add(p), 1);
    }
    std::string LogText() const {
        std::string all;
        for (const auto& e : plat::list_dir(ProgramLogFolder())) {
            std::ifstream in(ProgramLogFolder() + e.name, std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            all += s.str();
        }
        return all;
    }
    static Ids Range(int from, int to) {  // from..to inclusive, either direction
        Ids ids;
        for (int i = from;; i += from <= to ? 1 : -1) {
            ids.push_back(i);
            if (i == to) break;
        }
        return ids;
    }
    // The newest-first query of every record, as the filters sort.
    static SqlQuery AllNewestFirst() {
        return {u"select * from Record order by record_time_start desc ", {}};
    }

    struct Asked {
        CString text, caption;
        UINT type;
    };
    TempDir tmp_;
    std::string root_;
    plat::ManualClock clock_;
    std::unique_ptr<ListWindow> window;
    int answer = IDYES;
    std::vector<Asked> asked;
};

TEST_F(RecordListTest, PagesThroughTheQueryWithTheButtons) {
    AddRecords(250);  // ids 1..250, id 250 the newest
    CRecordList& records = window->records;
    struct Step {
        UINT button;  // 0: the query itself
        Ids ids;      // ids of the shown rows, in order
        Ids numbers;  // column 1
        const char16_t* text;
        std::vector<bool> buttons;
    } steps[] = {
        {0, Range(250, 151), Range(250, 151), u"Page 1 / 3", {false, false, true, true}},
        {RecordListIds::kNext, Range(150, 51), Range(150, 51), u"Page 2 / 3", {true, true, true, true}},
        {RecordListIds::kNext, Range(50, 1), Range(50, 1), u"Page 3 / 3", {true, true, false, false}},
        {RecordListIds::kPrevious, Range(150, 51), Range(150, 51), u"Page 2 / 3", {true, true, true, true}},
        {RecordListIds::kFirst, Range(250, 151), Range(250, 151), u"Page 1 / 3", {false, false, true, true}},
        {RecordListIds::kLast, Range(50, 1), Range(50, 1), u"Page 3 / 3", {true, true, false, false}},
        {RecordListIds::kPrevious, Range(150, 51), Range(150, 51), u"Page 2 / 3", {true, true, true, true}},
        {RecordListIds::kLast, Range(50, 1), Range(50, 1), u"Page 3 / 3", {true, true, false, false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(CString(s.text).ToUtf8() + " after button " + std::to_string(s.button));
        if (s.button == 0)
            records.OnQuery(AllNewestFirst(), 1);
        else
            ASSERT_TRUE(records.OnPageButton(s.button));
        EXPECT_EQ(window->Column(kRecordIdColumn), s.ids);
        EXPECT_EQ(window->Column(1), s.numbers);
        EXPECT_EQ(records.GetPageText(), CString(s.text));
        EXPECT_EQ(window->pageTexts.back(), CString(s.text));
        EXPECT_EQ(window->PageButtons(), s.buttons);
        EXPECT_EQ(records.GetMultiPage(), 1);
    }
    EXPECT_EQ(records.GetCurrentPage(), 2);  // 0-based page of the last page
    EXPECT_FALSE(records.OnPageButton(RecordListIds::kDelete));
    EXPECT_NE(LogText().find("count = 250\n"), std::string::npos);
    EXPECT_NE(LogText().find(".\\PellithDlg,CPellithDlg::OnQuery,"), std::string::npos);
    EXPECT_NE(LogText().find(".\\PellithDlg,CPellithDlg::RefreshCurrentList,"), std::string::npos);
}

TEST_F(RecordListTest, PageCountsAndNumberingAtTheBoundaries) {
    struct Case {
        int rows, pageSize, flag;
        Ids numbers;
        const char16_t* text;
        std::vector<bool> buttons;
        int multiPage;
    } cases[] = {
        {100, 100, 1, Range(100, 1), u"Page 1 / 1", {false, false, false, false}, 0},
        {101, 100, 1, Range(101, 2), u"Page 1 / 2", {false, false, true, true}, 1},
        {7, 3, 0, Range(1, 3), u"Page 1 / 3", {false, false, true, true}, 1},
        {7, 0, 0, Range(1, 7), u"Page 1 / 1", {false, false, false, false}, 0},  // 0 reads as 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, page size " + std::to_string(c.pageSize));
        g_dbRecord.SqlExecute(u"delete from Record");
        AddRecords(c.rows);
        m_Config.m_PageCount = c.pageSize;
        window->records.OnQuery(AllNewestFirst(), c.flag);
        EXPECT_EQ(window->Column(1), c.numbers);
        EXPECT_EQ(window->records.GetPageText(), CString(c.text));
        EXPECT_EQ(window->PageButtons(), c.buttons);
        EXPECT_EQ(window->records.GetMultiPage(), c.multiPage);
        EXPECT_TRUE(window->enabled[RecordListIds::kExport]);
    }
}

TEST_F(RecordListTest, RowsShowTheRecordAndItsContact) {
    AddContact(u"Pat O'Hara", u"12345", u"Friends", u"likes % signs");
    AddContact(u"Desk", u"8001", u"Work", u"front desk");
    AddContact(u"Six", u"345678", u"Sixes", u"six digits");
    struct Case {
        const char16_t* fsk;
        const char16_t* name;   // column 4, from the 5-digit lookup
        const char16_t* group;  // column 9, from the 6-digit lookup
        const char16_t* note;
    } cases[] = {
        {u"8001", u"Desk", u"Work", u"front desk"},               // 4 characters: both by equality
        {u"12345", u"Pat O'Hara", u"Friends", u"likes % signs"},  // 5: equality, then suffix
        {u"9912345", u"Pat O'Hara", u"", u""},                    // 7: a 5-digit phone only by 5
        {u"0012345678", u"Six", u"Sixes", u"six digits"},         // 10: both by suffix
        {u"345678", u"Six", u"Sixes", u"six digits"},             // 6: whole by 6, suffix by 5
        {u"45678", u"", u"", u""},                                // a phone longer than the number
        {u"'; delete from UserP; --", u"", u"", u""},             // a number is only a value
        {u"", u"", u"", u""},                                     // no number, no lookup
    };
    for (size_t i = 0; i < std::size(cases); ++i) AddRecord(static_cast<int>(i), cases[i].fsk, i % 2);
    window->records.OnQuery({u"select * from Record order by id", {}}, 0);
    ASSERT_EQ(window->list.GetItemCount(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int row = static_cast<int>(i);
        SCOPED_TRACE(CString(cases[i].fsk).ToUtf8());
        CDrawListCtrl& list = window->list;
        EXPECT_EQ(list.GetItemText(row, 0), CString(u"否"));
        EXPECT_EQ(Int(list.GetItemText(row, 1)), row + 1);
        EXPECT_EQ(list.GetItemText(row, 2), CString(u"2"));
        EXPECT_EQ(list.GetItemText(row, 3), CString(u"801"));
        EXPECT_EQ(list.GetItemText(row, 4), CString(cases[i].name));
        EXPECT_EQ(list.GetItemText(row, 5), GetLangText(i % 2 == 0 ? 9 : 10));
        EXPECT_EQ(list.GetItemText(row, 6), CString(cases[i].fsk));
        EXPECT_EQ(list.GetItemText(row, 7), CString(u"Somewhere"));
        CString start;
        start.Format(u"2025-03-01 00:%0.2d:00", row);
        EXPECT_EQ(list.GetItemText(row, 8), start);
        EXPECT_EQ(list.GetItemText(row, 9), CString(cases[i].group));
        EXPECT_EQ(list.GetItemText(row, 10), CString(cases[i].note));
        EXPECT_EQ(Int(list.GetItemText(row, 11)), row + 1);
    }
    CAdoRecordUP phones(&g_dbUser);
    phones.Open(u"select * from UserP");
    EXPECT_EQ(phones.GetRecordCount(), 3);
    EXPECT_EQ(window->checked[RecordListIds::kRadioRecent], 0);  // a flag-0 query unchecks recent
}

TEST_F(RecordListTest, TodayAndRecentFilters) {
    const int day = 1440;
    for (int minutes : {12 * day + 1439, 13 * day, 13 * day + 600, 13 * day + 1439, 14 * day, 11 * day})
        AddRecord(minutes);  // today is the 14th: ids 2, 3, 4
    CRecordList& records = window->records;
    ASSERT_TRUE(records.OnFilterRadio(RecordListIds::kRadioToday));
    EXPECT_EQ(window->Column(kRecordIdColumn), (Ids{4, 3, 2}));
    EXPECT_EQ(window->Column(1), (Ids{3, 2, 1}));
    EXPECT_EQ(window->checked[RecordListIds::kRadioToday], 1);
    EXPECT_EQ(window->checked[RecordListIds::kRadioRecent], 0);

    m_Config.m_RecentRecordCount = 4;
    ASSERT_TRUE(records.OnFilterRadio(RecordListIds::kRadioRecent));
    EXPECT_EQ(window->Column(kRecordIdColumn), (Ids{5, 4, 3, 2}));
    EXPECT_EQ(window->checked[RecordListIds::kRadioRecent], 1);
    EXPECT_EQ(window->checked[RecordListIds::kRadioToday], 0);
    m_Config.m_RecentRecordCount = 0;  // reads as 30
    ASSERT_TRUE(records.OnFilterRadio(RecordListIds::kRadioRecent));
    EXPECT_EQ(window->list.GetItemCount(), 6);

    // In the channel view the filters do nothing.
    window->viewMode = 1;
    window->list.DeleteAllItem();
    ASSERT_TRUE(records.OnFilterRadio(RecordListIds::kRadioToday));
    EXPECT_EQ(window->list.GetItemCount(), 0);
    EXPECT_FALSE(records.OnFilterRadio(RecordListIds::kExport));
}

TEST_F(RecordListTest, QueryPanelConditionsAreCarriedWithTheirValues) {
    // Typed texts go in as values; quotes and % in them are matched as themselves, also when the
    // query runs again for another page.
    const CString odd = u"50%'1";
    AddRecord(0, u"8001234", 0, 0);     // 1: unanswered incoming
    AddRecord(1, u"8001234", 1, 9);     // 2: outgoing
    AddRecord(2, u"x50%'1y", 0, 9);     // 3: the odd text inside
    AddRecord(3, u"5001", 0, 9);        // 4: would match a LIKE with % as wildcard
    AddRecord(1441, u"8001234", 0, 9);  // 5: the next day
    m_Config.m_PageCount = 1;
    struct Case {
        const char* what;
        SqlQuery query;
        Ids ids;  // over every page
    } cases[] = {
        {"number", {u"select * from Record where instr(fsk, ?) > 0 order by record_time_start", {odd}}, {3}},
        {"number by like",
         {u"select * from Record where fsk like ? escape '\\' order by record_time_start",
          {CString(u"%50\\%'1%")}},
         {3}},
        {"outgoing", {u"select * from Record where call_direction = ? order by record_time_start", {1}}, {2}},
        {"unanswered",
         {u"select * from Record where talked_time = 0 and call_direction = 0 order by record_time_start",
          {}},
         {1}},
        {"date range",
         {u"select * from Record where record_time_start >= ? and record_time_start <= ? order by "
          u"record_time_start",
          {COleDateTime(2025, 3, 1, 0, 0, 0), COleDateTime(2025, 3, 1, 23, 59, 59)}},
         {1, 2, 3, 4}},
        {"all", {u"select * from Record  order by record_time_start", {}}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->records.OnQuery(c.query, 0);
        Ids seen = window->Column(kRecordIdColumn);
        for (size_t page = 1; page < c.ids.size(); ++page) {
            window->records.OnPageButton(RecordListIds::kNext);
            for (int id : window->Column(kRecordIdColumn)) seen.push_back(id);
        }
        EXPECT_EQ(seen, c.ids);
    }
}

TEST_F(RecordListTest, DeletesTheCheckedRecords) {
    AddRecords(250);
    CRecordList& records = window->records;
    records.OnQuery(AllNewestFirst(), 1);
    records.OnPageButton(RecordListIds::kNext);  // ids 150..51
    EXPECT_EQ(records.HasCheckedRow(), 0);
    window->list.SetMark(0, FALSE);   // id 150
    window->list.SetMark(99, FALSE);  // id 51
    EXPECT_EQ(records.HasCheckedRow(), 1);

    answer = IDNO;
    records.OnDeleteRecords();
    EXPECT_EQ(StoredRecords(), 250);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, GetLangText(168));
    EXPECT_EQ(asked[0].caption, GetLangText(33));
    EXPECT_EQ(asked[0].type, MB_YESNO | MB_ICONQUESTION);

    answer = IDYES;
    records.OnDeleteRecords();
    EXPECT_EQ(StoredRecords(), 248);
    CAdoRecordR gone(&g_dbRecord);
    gone.Open(u"select * from Record where id = 150 or id = 51");
    EXPECT_EQ(gone.HasRow(), 0);
    // The query runs again from its first page, numbered over the remaining rows.
    EXPECT_EQ(records.GetPageText(), CString(u"Page 1 / 3"));
    EXPECT_EQ(window->Column(1).front(), 248);
    EXPECT_EQ(records.HasCheckedRow(), 0);
}

TEST_F(RecordListTest, DeletingSingleRows) {
    AddRecords(3);
    CRecordList& records = window->records;
    records.OnQuery(AllNewestFirst(), 1);  // ids 3, 2, 1
    CDrawListCtrl& list = window->list;

    // An id cell that is not a plain number deletes nothing and keeps the row.
    list.SetItemText(1, kRecordIdColumn, u"2 or 1=1");
    EXPECT_EQ(records.DeleteRecordRow(1), 1);
    EXPECT_EQ(StoredRecords(), 3);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_NE(LogText().find("m_list delete item 1 exception\n"), std::string::npos);

    // A row without a database row goes from the list only, and the rest is renumbered.
    list.SetItemText(0, kRecordIdColumn, u"Temp");
    EXPECT_EQ(records.DeleteRecordRow(0), 0);
    EXPECT_EQ(StoredRecords(), 3);
    EXPECT_EQ(window->Column(1), (Ids{1, 2}));

    // The menu's delete without checked rows asks about the clicked row, then runs the query again.
    records.OnQuery(AllNewestFirst(), 1);
    EXPECT_TRUE(records.OnRecordListCommand(RecordListIds::kMenuDelete, 2));  // id 1
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().text, GetLangText(160));
    EXPECT_EQ(asked.back().caption, GetLangText(82));
    EXPECT_EQ(window->Column(kRecordIdColumn), (Ids{3, 2}));
    EXPECT_FALSE(records.OnRecordListCommand(32802, 0));  // the contact commands are the window's

    // Deleting the last record leaves an empty view with export disabled.
    list.SetMark(0, FALSE);
    list.SetMark(1, FALSE);
    records.OnRecordListCommand(RecordListIds::kMenuDelete, 0);
    EXPECT_EQ(StoredRecords(), 0);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(records.GetPageText(), CString());
    EXPECT_FALSE(window->enabled[RecordListIds::kExport]);
}

TEST_F(RecordListTest, DeletingWithoutAQueryRefillsFromTheEmptyBuffer) {
    AddRecords(2);
    CDrawListCtrl& list = window->list;
    CRecordObject shown;
    shown.id = 1;
    AppendRecordRow(list, shown, 1);
    AppendRecordRow(list, shown, 2);
    list.SetMark(1, FALSE);
    window->enabled[RecordListIds::kExport] = true;
    window->records.OnDeleteRecords();
    EXPECT_EQ(StoredRecords(), 1);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_FALSE(window->enabled[RecordListIds::kExport]);

    // In the channel view the refill changes nothing.
    window->viewMode = 1;
    AppendRecordRow(list, shown, 1);
    window->enabled[RecordListIds::kExport] = true;
    window->records.FillRecordRow(1, 0);
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_TRUE(window->enabled[RecordListIds::kExport]);
}

TEST_F(RecordListTest, NewRecordsAreCountedWhenThePageIsShownAgain) {
    AddRecords(150);
    CRecordList& records = window->records;
    records.OnQuery(AllNewestFirst(), 1);
    records.OnPageButton(RecordListIds::kNext);  // ids 50..1
    AddRecord(100000);                           // id 151, the newest
    records.ReloadCurrentPage();
    EXPECT_EQ(window->Column(kRecordIdColumn), Range(51, 1));
    EXPECT_EQ(window->Column(1), Range(51, 1));  // the last row of the result stays 1
    EXPECT_EQ(records.GetPageText(), CString(u"Page 2 / 2"));

    for (int i = 0; i < 50; ++i) AddRecord(100001 + i);  // 201 rows now: three pages
    records.OnPageButton(RecordListIds::kFirst);
    EXPECT_EQ(window->Column(kRecordIdColumn).front(), 201);
    EXPECT_EQ(records.GetPageText(), CString(u"Page 1 / 3"));
    records.OnPageButton(RecordListIds::kLast);
    EXPECT_EQ(window->Column(kRecordIdColumn), (Ids{1}));
    EXPECT_EQ(window->Column(1), (Ids{1}));
    EXPECT_EQ(records.GetPageText(), CString(u"Page 3 / 3"));

    // Rows removed elsewhere: the reload shows the last page that still exists.
    g_dbRecord.SqlExecute(u"delete from Record where id <= 150");
    records.ReloadCurrentPage();
    EXPECT_EQ(window->Column(kRecordIdColumn), Range(201, 151));
    EXPECT_EQ(records.GetPageText(), CString(u"Page 1 / 1"));
}

TEST_F(RecordListTest, EmptyDatabaseAndFailingQuery) {
    CRecordList& records = window->records;
    records.ReloadCurrentPage();  // nothing ran yet
    EXPECT_EQ(window->list.GetItemCount(), 0);
    for (const SqlQuery& q : {AllNewestFirst(), SqlQuery{u"select * from NoSuchTable", {}}}) {
        SCOPED_TRACE(q.sql.ToUtf8());
        window->enabled[RecordListIds::kExport] = true;
        records.OnQuery(q, 1);
        EXPECT_EQ(window->list.GetItemCount(), 0);
        EXPECT_EQ(records.GetPageText(), CString());
        EXPECT_EQ(window->pageTexts.back(), CString());
        EXPECT_FALSE(window->enabled[RecordListIds::kExport]);
        EXPECT_EQ(records.GetRecordCount(), 0);
        EXPECT_TRUE(records.OnPageButton(RecordListIds::kNext));
        EXPECT_EQ(window->list.GetItemCount(), 0);
    }
    EXPECT_NE(LogText().find("count = 0\n"), std::string::npos);
}

TEST_F(RecordListTest, ViewSwitches) {
    AddRecord(13 * 1440 + 5);  // today
    AddRecord(0);
    CRecordList& records = window->records;
    CDrawListCtrl& list = window->list;

    ASSERT_TRUE(records.OnFilterRadio(RecordListIds::kRadioMonitor));
    EXPECT_EQ(window->viewMode, 1);
    EXPECT_EQ(window->channelRebuilds, 1);
    ASSERT_EQ(list.GetColumnCount(), 9);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(list.GetColumnTitle(i), GetColumnName(i));
    EXPECT_EQ(list.GetColumnWidth(0), 120);
    EXPECT_EQ(list.GetColumnWidth(8), -1);
    EXPECT_FALSE(window->shown[RecordListIds::kRadioToday]);
    EXPECT_FALSE(window->shown[RecordListIds::kRadioRecent]);
    EXPECT_FALSE(window->enabled[RecordListIds::kAdvanced]);
    EXPECT_FALSE(window->enabled[RecordListIds::kExport]);
    EXPECT_EQ(window->checked[RecordListIds::kRadioLocal], 0);

    list.InsertItem(u"box");  // a channel row with a monitor mark
    list.SetItemText(0, 7, u"是");
    ASSERT_TRUE(records.OnFilterRadio(RecordListIds::kRadioLocal));
    EXPECT_EQ(window->viewMode, 0);
    ASSERT_EQ(list.GetColumnCount(), 13);
    EXPECT_EQ(list.GetColumnTitle(0), CString(u"选择"));
    for (int i = 1; i < 12; ++i) EXPECT_EQ(list.GetColumnTitle(i), GetColumnName(i + 7));
    const int widths[] = {20, 50, 50, 80, 100, 70, 100, 100, 120, 100, 180, 0, -1};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(list.GetColumnWidth(i), widths[i]);
    EXPECT_EQ(window->Column(kRecordIdColumn), (Ids{1}));  // today's query
    EXPECT_TRUE(window->shown[RecordListIds::kRadioToday]);
    EXPECT_EQ(window->checked[RecordListIds::kRadioToday], 1);
    EXPECT_EQ(window->checked[RecordListIds::kRadioRecent], 0);
    EXPECT_EQ(window->checked[RecordListIds::kRadioMonitor], 0);
    EXPECT_TRUE(window->enabled[RecordListIds::kAdvanced]);
    EXPECT_TRUE(window->enabled[RecordListIds::kExport]);
    EXPECT_EQ(records.GetQueryFlag(), 1);
}

}  // namespace
