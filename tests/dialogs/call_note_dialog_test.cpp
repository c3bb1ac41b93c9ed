// The call-note window: what it shows of the line's call, the caller's name from the phone book,
// the 5-second refresh, OK, and the end of the call with the automatic removal of short calls.

#include <memory>

#include "dialog_fixture.h"
#include "dialogs/call_note_dialog.h"
#include "phone_book_fixture.h"
#include "resources/dialogs/call_note_dialog_ids.h"

namespace {
using namespace CallNoteDialogIds;

class CallNoteTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(PhoneBook::Open(At("dbU.mdb")));
        record.record_time_start = COleDateTime(2026, 12, 26, 6, 5, 9);
        record.fsk = CString(u"13812345678");
    }
    void TearDown() override {
        window.reset();
        PhoneBook::Close();
        DialogTest::TearDown();
    }
    CDlgEdit& Open() {
        window = std::make_unique<CDlgEdit>(&record, 0);
        EXPECT_TRUE(window->Create(CDlgEdit::IDD, nullptr));
        window->ShowWindow(SW_SHOW);
        return *window;
    }
    std::string Caption() const {
        CString text;
        window->GetWindowText(text);
        return text.ToUtf8();
    }

    CRecordObject record;
    std::unique_ptr<CDlgEdit> window;
};

TEST_F(CallNoteTest, ShowsTheCallWithItsLabels) {
    CDlgEdit& w = Open();
    EXPECT_EQ(Text(w, StartTime), "2026-12-26 06:05:09");
    EXPECT_EQ(Text(w, Number), "13812345678");
    EXPECT_EQ(Text(w, StartTimeLabel), Lang(130).ToUtf8());
    EXPECT_EQ(Text(w, NoteLabel), Lang(134).ToUtf8());
    EXPECT_EQ(Text(w, IDOK), Lang(33).ToUtf8());
    EXPECT_EQ(Text(w, IDCANCEL), Lang(34).ToUtf8());
    EXPECT_EQ(Caption(), Lang(135).ToUtf8() + " (13812345678)");
}

TEST_F(CallNoteTest, StateIsDirectionThenProgress) {
    struct Case {
        int direction, ended;
        int first, second;
    } cases[] = {{0, 0, 136, 138}, {1, 0, 137, 138}, {0, 1, 136, 139}, {1, 7, 137, 139}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction * 10 + c.ended);
        record.call_direction = c.direction;
        record.extra_int1 = c.ended;
        CDlgEdit& w = Open();
        EXPECT_EQ(Text(w, State), (Lang(c.first) + Lang(c.second)).ToUtf8());
    }
}

TEST_F(CallNoteTest, AnInvalidStartTimeShowsMinusOnes) {
    record.record_time_start.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(Text(Open(), StartTime), "-01--01--01 -01:-01:-01");  // printf's precision pads the digits
}

TEST_F(CallNoteTest, FindsTheCallersNameByTheStoredPhoneThatEndsTheNumber) {
    PhoneBook::AddNumber(u"Exact", u"1234");
    PhoneBook::AddNumber(u"Longer", u"91234");
    PhoneBook::AddNumber(u"NotASuffix", u"99945678");
    PhoneBook::AddNumber(u"Short", u"45678");
    PhoneBook::AddNumber(u"Shorter", u"12345678");
    PhoneBook::AddNumber(u"Blank", u"");
    struct Case {
        const char16_t* number;
        const char* name;
    } cases[] = {
        {u"1234", "Exact"},           // under 5 digits: exact query
        {u"13812345678", "Short"},    // ordered by length: 45678 before 12345678
        {u"5550099945678", "Short"},  // 99945678 is longer but also a suffix; shorter first
        {u"77777", ""},
        {u"1'; drop table UserP; --", ""},
        {u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.number).ToUtf8());
        record.fsk = CString(c.number);
        EXPECT_EQ(Text(Open(), Name), c.name);
    }
    EXPECT_EQ(PhoneBook::Rows(u"UserP"), 6);
}

TEST_F(CallNoteTest, TheRefreshKeepsWhatTheUserTypedAndFollowsTheRecordsNumber) {
    PhoneBook::AddNumber(u"Ann", u"12345678");
    PhoneBook::AddNumber(u"Bob", u"87654321");
    CDlgEdit& w = Open();
    ASSERT_EQ(Text(w, Name), "Ann");
    w.SetDlgItemText(Note, CString(u"call back tomorrow"));
    w.SetDlgItemText(Name, CString(u"Ann Smith"));
    record.call_direction = 1;
    w.SendMessage(WM_TIMER, CDlgEdit::kRefreshTimer, 0);
    EXPECT_EQ(Text(w, Note), "call back tomorrow");
    EXPECT_EQ(Text(w, Name), "Ann Smith") << "same number: the typed name stays";
    EXPECT_EQ(Text(w, State), (Lang(137) + Lang(138)).ToUtf8());
    EXPECT_EQ(Text(w, StartTime), "2026-12-26 06:05:09");

    record.fsk = CString(u"13987654321");
    w.SendMessage(WM_TIMER, CDlgEdit::kRefreshTimer, 0);
    EXPECT_EQ(Text(w, Name), "Bob");
    EXPECT_EQ(Caption(), Lang(135).ToUtf8() + " (13987654321)");

    record.fsk = CString(u"5550000");
    w.SendMessage(WM_TIMER, CDlgEdit::kRefreshTimer, 0);
    EXPECT_EQ(Text(w, Name), "") << "the name of the previous number is dropped";
}

TEST_F(CallNoteTest, OkStopsTheRefreshAndLeavesTheWindowOpen) {
    CDlgEdit& w = Open();
    w.SetDlgItemText(Note, CString(u"noted"));
    w.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(w.IsWindowVisible());
    EXPECT_EQ(w.m_strNote.ToUtf8(), "noted");
    EXPECT_FALSE(w.KillTimer(CDlgEdit::kRefreshTimer)) << "the refresh still runs";
}

TEST_F(CallNoteTest, TheEndOfTheCallCopiesTheRecordAndRemovesShortCallsWhenAsked) {
    struct Case {
        int limit, talked;
        bool removed;
    } cases[] = {{10, 5, true}, {10, 10, true}, {10, 11, false}, {10, 0, false}, {0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + "/" + std::to_string(c.talked));
        const std::string file = At("voice.wav");
        WriteFile(file, "RIFF");
        m_Config.m_AutoDeleteTime = c.limit;
        record.talked_time = c.talked;
        record.record_file = CString(u"voice.wav");
        record.extra_text = CString::FromUtf8(file);
        CDlgEdit& w = Open();
        EXPECT_EQ(w.SendMessage(WM_CALL_NOTE_END, 0, 0), 1);
        ASSERT_NE(w.m_pRecordCopy, nullptr);
        EXPECT_EQ(w.m_pRecordCopy->fsk.ToUtf8(), "13812345678");
        EXPECT_EQ(w.m_pRecordCopy->talked_time, c.talked);
        EXPECT_EQ(w.m_pRecordCopy->record_file.ToUtf8(), c.removed ? "DEL" : "voice.wav");
        EXPECT_EQ(plat::file_exists(file), !c.removed);
        EXPECT_EQ(record.record_file.ToUtf8(), "voice.wav") << "the watched record is left alone";
        EXPECT_FALSE(w.KillTimer(CDlgEdit::kRefreshTimer));
        EXPECT_TRUE(w.IsWindowVisible());
    }
}

TEST_F(CallNoteTest, TheEndOfACallWithoutAStartTimeClosesTheWindow) {
    CDlgEdit& w = Open();
    w.SetDlgItemText(StartTime, CString());
    EXPECT_EQ(w.SendMessage(WM_CALL_NOTE_END, 0, 0), 0);
    EXPECT_FALSE(w.IsWindowVisible());
    EXPECT_EQ(w.m_pRecordCopy, nullptr);
}

}  // namespace
