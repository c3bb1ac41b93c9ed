// The caller pop-up request: the phone-book lookup, the texts it composes, which layout the pop-up
// of kind 0 shows, and the name it hands back for the call record.

#include "app/PopupRequest.h"
#include "phone_book_fixture.h"
#include "popup_fixture.h"
#include "store/config.h"

namespace {

class PopupRequestTest : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        ASSERT_TRUE(PhoneBook::Open(At("dbU.mdb")));
        m_Config.m_PopupPhone = 1;
    }
    void TearDown() override {
        PhoneBook::Close();
        PopupTest::TearDown();
    }
    // Asks as the call-report handler does; gives the name handed back.
    std::string Ask(const char16_t* number, const char16_t* area = u"", int flag = 1) {
        CString name;
        request.ShowCallerPopup(CString(u"office-1"), CString(number), CString(area), 3, name, flag);
        return name.ToUtf8();
    }

    CPopupRequest request{&popup0, &popup1};
};

TEST_F(PopupRequestTest, TitleAndNumberLine) {
    struct Case {
        const char16_t* area;
        const char* numberLine;
    } cases[] = {{u"Beijing", "13812345678 (Beijing)"}, {u"", "13812345678"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numberLine);
        EXPECT_EQ(Ask(u"13812345678", c.area), "");
        EXPECT_EQ(popup0.GetTitle().ToUtf8(), Lang(259).ToUtf8() + ":3  " + Lang(260).ToUtf8() + ":office-1");
        EXPECT_EQ(popup0.GetNumberLine().ToUtf8(), c.numberLine);
        EXPECT_EQ(popup0.GetTopLine().ToUtf8(), c.numberLine) << "an unknown number takes the top line";
        EXPECT_FALSE(popup0.IsContactLayout());
        EXPECT_TRUE(popup0.IsWindowVisible());
        EXPECT_FALSE(popup1.IsWindowVisible());
    }
}

TEST_F(PopupRequestTest, TheStoredPhoneMustEndTheNumberAndTheShortestComesFirst) {
    PhoneBook::AddNumber(u"Five", u"12345");
    PhoneBook::AddNumber(u"Nine", u"812345678");
    PhoneBook::AddNumber(u"Eight", u"12345678");
    PhoneBook::AddNumber(u"Other", u"99345678");
    PhoneBook::AddNumber(u"Blank", u"");
    PhoneBook::AddNumber(u"Quote", u"o'neil");
    struct Case {
        const char16_t* number;
        const char* name;
    } cases[] = {
        {u"12345", "Five"},         // up to 6 digits: the exact query
        {u"13812345678", "Eight"},  // 812345678 and 12345678 both end it; the shorter first
        {u"99912345678", "Eight"},
        {u"345678", ""},  // exact: no stored phone is 345678
        {u"2345", ""},
        {u"", ""},  // an empty stored phone is nobody's number
        {u"o'neil", "Quote"},
        {u"1' or '1'='1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.number).ToUtf8());
        EXPECT_EQ(Ask(c.number), c.name);
    }
    EXPECT_EQ(PhoneBook::Rows(u"UserP"), 6);
}

TEST_F(PopupRequestTest, TheNewestOfEqualPhonesWins) {
    PhoneBook::AddNumber(u"Old", u"12345678");
    PhoneBook::AddNumber(u"New", u"12345678");
    PhoneBook::AddNumber(u"OldShort", u"5555");
    PhoneBook::AddNumber(u"NewShort", u"5555");
    EXPECT_EQ(Ask(u"13812345678"), "New");
    EXPECT_EQ(Ask(u"5555"), "NewShort");
}

TEST_F(PopupRequestTest, AContactShowsTheContactLayoutWithItsDetails) {
    PhoneBook::AddNumber(u"Ann", u"12345678");
    PhoneBook::AddContact(u"Ann", u"ACME", u"Engineer", u"Main street");
    EXPECT_EQ(Ask(u"13812345678", u"Beijing"), "Ann");
    EXPECT_TRUE(popup0.IsContactLayout());
    EXPECT_EQ(popup0.GetTopLine().ToUtf8(), "Ann");
    EXPECT_EQ(popup0.GetNumberLine().ToUtf8(), "13812345678 (Beijing)");
    EXPECT_EQ(CDlgPopup::ShownHeight(0), 110 + 3 * GetResGroup().m_rowHeight);
    ui_test::click(&popup0, 40, 40);
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(refreshed[0], std::make_pair(std::string("Ann"), std::string("13812345678 (Beijing)")));
}

TEST_F(PopupRequestTest, ANumberWhoseOwnerIsNoContactShowsTheNameOnTop) {
    PhoneBook::AddNumber(u"Bob", u"87654321");
    EXPECT_EQ(Ask(u"13987654321"), "Bob");
    EXPECT_FALSE(popup0.IsContactLayout());
    EXPECT_EQ(popup0.GetTopLine().ToUtf8(), "Bob");
    EXPECT_EQ(popup0.GetNumberLine().ToUtf8(), "13987654321");
}

TEST_F(PopupRequestTest, PopUpsSwitchedOffLookNothingUp) {
    PhoneBook::AddNumber(u"Ann", u"12345678");
    m_Config.m_PopupPhone = 0;
    EXPECT_EQ(Ask(u"13812345678"), "");
    EXPECT_FALSE(popup0.IsWindowVisible());
    EXPECT_EQ(popup0.GetNumberLine().ToUtf8(), "");
}

TEST_F(PopupRequestTest, AZeroFlagNamesTheCallerWithoutAWindow) {
    PhoneBook::AddNumber(u"Ann", u"12345678");
    EXPECT_EQ(Ask(u"13812345678", u"", 0), "Ann");
    EXPECT_FALSE(popup0.IsWindowVisible());
    EXPECT_EQ(Ask(u"13800000000", u"", 0), "");
    EXPECT_FALSE(popup0.IsWindowVisible());
}

TEST_F(PopupRequestTest, ASecondReportReusesTheWindowAndRestartsItsSlide) {
    PhoneBook::AddNumber(u"Bob", u"87654321");
    Ask(u"13812345678");
    const CRect start = Rect(popup0);
    Tick(popup0, CDlgPopup::kSlideTimer, 20);
    EXPECT_EQ(Ask(u"13987654321"), "Bob");
    EXPECT_EQ(Rect(popup0).bottom, start.bottom);
    EXPECT_EQ(popup0.GetTopLine().ToUtf8(), "Bob");
    EXPECT_FALSE(popup1.IsWindowVisible());
}

TEST_F(PopupRequestTest, ShowPopupWindowReachesEitherKind) {
    PhoneBook::AddContact(u"Ann", u"ACME", u"Engineer", u"Main street");
    request.ShowPopupWindow(CString(u"t"), CString(u"1"), CString(u"ann"), 1);  // names match without case
    EXPECT_TRUE(popup1.IsContactLayout());
    EXPECT_EQ(popup1.GetTopLine().ToUtf8(), "Ann");
    EXPECT_FALSE(popup0.IsWindowVisible());
    request.ShowPopupWindow(CString(u"t"), CString(u"1"), CString(u"x"), 2);  // no such kind: nothing
    EXPECT_FALSE(popup0.IsWindowVisible());
}

}  // namespace
