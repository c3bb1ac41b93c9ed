// The mobile-prefix repair against a real number-location database: what list1 holds afterwards
// and which message the user saw.

#include "app/LocationRepair.h"
#include "dialog_fixture.h"
#include "dialogs/mobile_prefix_dialog.h"
#include "location_db_writer.h"
#include "store/ado_record_addr.h"

namespace {

constexpr UINT kIconMask = 0xF0;

class LocationRepairTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        LocationRows rows;
        rows.list1 = {{"1391234", "Old place"}, {"1380000", "Beijing"}};
        rows.list2 = {{"0755", "Shenzhen"}, {"010", "Beijing"}};
        WriteLocationDatabase(At("data.dat"), rows);
        ASSERT_EQ(g_dbLocation.OpenAccessDatabase(CString::FromUtf8(At("data.dat")), {}, {}), 1);
        ui_hooks::set_message_box_answerer([this](const CString& text, const CString& caption, UINT type) {
            shown.push_back({text, caption, type});
            return answer;
        });
    }
    void TearDown() override {
        g_dbLocation.Close();
        DialogTest::TearDown();
    }

    // Runs the command with the form answered by (mobile, code), or cancelled.
    void Repair(const char16_t* mobile, const char16_t* code, bool ok = true) {
        ui_hooks::set_modal_dialog_answerer([&](CDialog& d) {
            auto& form = dynamic_cast<CDlgMobileSet&>(d);
            form.m_strMobile = CString(mobile);
            form.m_strAreaCode = CString(code);
            d.EndDialog(ok ? IDOK : IDCANCEL);
        });
        CLocationRepair(&g_dbLocation, nullptr).OnRepairNumberLocation();
        ui_hooks::set_modal_dialog_answerer({});
    }
    // The area list1 holds for the prefix, "-" when none, "*" when several.
    static std::string List1(const char16_t* prefix) {
        CAdoRecordAddr rs(&g_dbLocation);
        rs.Open(CString(u"select * from list1 where num = ?"), {CString(prefix)});
        if (!rs.HasRow()) return "-";
        CString num, area;
        rs.Get(num, area);
        rs.MoveNext();
        return rs.HasRow() ? "*" : area.ToUtf8();
    }
    static int List1Rows() {
        CAdoRecordAddr rs(&g_dbLocation);
        rs.Open(CString(u"select * from list1"));
        return rs.GetRecordCount();
    }

    struct Shown {
        CString text, caption;
        UINT type;
    };
    std::vector<Shown> shown;
    int answer = IDYES;
};

TEST_F(LocationRepairTest, StoresTheSevenDigitPrefixWithTheAreaOfTheCode) {
    struct Case {
        const char16_t* mobile;
        const char16_t* prefix;
    } cases[] = {{u"13755501234", u"1375550"}, {u"13612", u"13612"}};  // shorter: the whole number
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.mobile).ToUtf8());
        shown.clear();
        Repair(c.mobile, u"0755");
        EXPECT_EQ(List1(c.prefix), "Shenzhen");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, Lang(240));
        EXPECT_EQ(shown[0].caption, Lang(82));
        EXPECT_EQ(shown[0].type & kIconMask, 0u);
    }
    EXPECT_EQ(List1Rows(), 4);
}

TEST_F(LocationRepairTest, AnExistingPrefixIsReplacedOnlyAfterYes) {
    answer = IDNO;
    Repair(u"13912345678", u"010");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Lang(253));
    EXPECT_EQ(shown[0].type, UINT(MB_YESNO | MB_ICONINFORMATION));
    EXPECT_EQ(List1(u"1391234"), "Old place");

    shown.clear();
    answer = IDYES;
    Repair(u"13912345678", u"010");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, Lang(240));
    EXPECT_EQ(List1(u"1391234"), "Beijing") << "replaced, not doubled";
    EXPECT_EQ(List1Rows(), 2);
}

TEST_F(LocationRepairTest, NothingChangesWithoutAKnownCodeOrBothTexts) {
    struct Case {
        const char16_t* mobile;
        const char16_t* code;
        bool ok;
        int message;  // 0: none
    } cases[] = {
        {u"13755501234", u"0999", true, 239},
        {u"13755501234", u"0755' or '1'='1", true, 239},  // the typed code is a value, never SQL
        {u"", u"0755", true, 0},
        {u"13755501234", u"", true, 0},
        {u"13755501234", u"0755", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.code).ToUtf8());
        shown.clear();
        Repair(c.mobile, c.code, c.ok);
        if (c.message) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, Lang(c.message));
            EXPECT_EQ(shown[0].type & kIconMask, UINT(MB_ICONERROR));
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(List1Rows(), 2);
    }
}

TEST_F(LocationRepairTest, AFailedWriteIsReportedAsNotStored) {
    ASSERT_EQ(g_dbLocation.SqlExecute(CString(u"drop table list1")), 1);
    Repair(u"13755501234", u"0755");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Lang(241));
}

}  // namespace
