// The caller pop-up: size and place at the screen corner, the slide, the rest, stacking of the
// two kinds, the click, and the picture.

#include "popup_fixture.h"

namespace {

const CString kTitle(u"Line:1  Box:office");

TEST_F(PopupTest, SizeAndPlaceFollowTheLayoutAndTheLongestText) {
    const CResGroup& skin = GetResGroup();
    const CString longNumber(u"008613812345678 (Guangzhou, Guangdong province)");
    struct Case {
        const char* what;
        bool contact;
        CString numberLine;
        int width;
        int height;
    } cases[] = {
        {"short number", false, CString(u"1234"), 200, 110},
        {"long number", false, longNumber, TextWidth(longNumber) + 70, 110},
        {"short contact", true, CString(u"1234"), 300, 110 + 3 * skin.m_rowHeight},
    };
    ASSERT_GT(TextWidth(longNumber) + 70, 200) << "the skin's font is too narrow";
    const CRect screen = Screen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.contact)
            popup0.ShowContact(kTitle, c.numberLine, CString(u"Ann"), CString(), CString(), CString());
        else
            popup0.ShowNumber(kTitle, c.numberLine, c.numberLine);
        const CRect r = Rect(popup0);
        EXPECT_EQ(r.right, screen.right - 4);
        EXPECT_EQ(r.left, screen.right - c.width);
        EXPECT_EQ(r.bottom, screen.bottom + 100);
        EXPECT_EQ(r.Height(), c.height);
        EXPECT_TRUE(popup0.IsWindowVisible());
        EXPECT_EQ(CDlgPopup::ShownHeight(0), c.height);
    }
}

TEST_F(PopupTest, ANumberAfterAContactIsSizedByItsOwnTexts) {
    popup0.ShowContact(kTitle, CString(u"1234"), CString(u"Ann"),
                       CString(u"A company with a very long name indeed"), CString(u"Engineer"),
                       CString(u"A street"));
    ASSERT_GT(Rect(popup0).Width(), 300 - 4);
    popup0.ShowNumber(kTitle, CString(u"1234"), CString(u"1234"));
    EXPECT_EQ(Rect(popup0).Width(), 200 - 4);
    EXPECT_EQ(Rect(popup0).Height(), 110);
}

TEST_F(PopupTest, SlidesUp132PixelsThenRestsThenHides) {
    popup0.ShowNumber(kTitle, CString(u"1234"), CString(u"1234"));
    const CRect start = Rect(popup0);
    EXPECT_NE(popup0.GetExStyle() & WS_EX_TOPMOST, 0u);

    Tick(popup0, CDlgPopup::kSlideTimer, 43);
    EXPECT_EQ(Rect(popup0).top, start.top - 129);
    EXPECT_FALSE(popup0.KillTimer(CDlgPopup::kRestTimer)) << "rests before the slide has ended";

    Tick(popup0, CDlgPopup::kSlideTimer);
    const CRect rest = Rect(popup0);
    EXPECT_EQ(rest.top, start.top - 132);
    EXPECT_EQ(rest.Height(), start.Height());
    EXPECT_FALSE(TimerRuns(popup0, CDlgPopup::kSlideTimer));
    EXPECT_TRUE(TimerRuns(popup0, CDlgPopup::kRestTimer));
    EXPECT_TRUE(popup0.IsWindowVisible());

    Tick(popup0, CDlgPopup::kRestTimer);
    EXPECT_FALSE(popup0.IsWindowVisible());
    EXPECT_EQ(CDlgPopup::ShownHeight(0), 0);
    EXPECT_TRUE(refreshed.empty());
}

TEST_F(PopupTest, ShowingAgainRestartsFromTheBeginningWithTheNewTexts) {
    popup0.ShowNumber(kTitle, CString(u"1234"), CString(u"1234"));
    const CRect start = Rect(popup0);
    Tick(popup0, CDlgPopup::kSlideTimer, 44);  // resting now
    popup0.ShowNumber(kTitle, CString(u"5678"), CString(u"Bob"));
    EXPECT_EQ(Rect(popup0), start);
    EXPECT_TRUE(TimerRuns(popup0, CDlgPopup::kSlideTimer));
    EXPECT_FALSE(TimerRuns(popup0, CDlgPopup::kRestTimer));
    EXPECT_EQ(popup0.GetTopLine().ToUtf8(), "Bob");
}

TEST_F(PopupTest, TheSecondKindSitsDirectlyAboveTheFirst) {
    popup0.ShowNumber(kTitle, CString(u"1234"), CString(u"1234"));
    popup1.ShowContact(kTitle, CString(u"5678"), CString(u"Ann"), CString(), CString(), CString());
    EXPECT_EQ(Rect(popup1).bottom, Rect(popup0).top);
    // Both slide alike and stay stacked.
    Tick(popup0, CDlgPopup::kSlideTimer, 44);
    Tick(popup1, CDlgPopup::kSlideTimer, 44);
    EXPECT_EQ(Rect(popup1).bottom, Rect(popup0).top);

    // With the lower one gone, the upper one shown again takes the corner.
    Tick(popup0, CDlgPopup::kRestTimer);
    popup1.ShowNumber(kTitle, CString(u"5678"), CString(u"5678"));
    EXPECT_EQ(Rect(popup1).bottom, Screen().bottom + 100);

    // And the other kind now stacks above it.
    popup0.ShowNumber(kTitle, CString(u"1234"), CString(u"1234"));
    EXPECT_EQ(Rect(popup0).bottom, Rect(popup1).top);
}

TEST_F(PopupTest, AWindowAboveAnotherIsNotABaseToStackOn) {
    popup0.ShowNumber(kTitle, CString(u"1"), CString(u"1"));
    popup1.ShowNumber(kTitle, CString(u"2"), CString(u"2"));  // above kind 0
    popup0.SendMessage(WM_LBUTTONDOWN, 0, 0);                 // kind 0 goes
    popup0.ShowNumber(kTitle, CString(u"3"), CString(u"3"));
    // Kind 1 is shown but not at the corner: kind 0 takes the corner below it.
    EXPECT_EQ(Rect(popup0).bottom, Screen().bottom + 100);
}

TEST_F(PopupTest, AClickDuringTheSlideHidesItAndOpensTheContactForm) {
    struct Case {
        const char* what;
        bool contact;
        std::pair<std::string, std::string> asked;
    } cases[] = {
        {"number layout", false, {"13812345678 (Beijing)", "13812345678 (Beijing)"}},
        {"contact layout", true, {"Ann", "13812345678 (Beijing)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        refreshed.clear();
        const CString numberLine(u"13812345678 (Beijing)");
        if (c.contact)
            popup0.ShowContact(kTitle, numberLine, CString(u"Ann"), CString(), CString(), CString());
        else
            popup0.ShowNumber(kTitle, numberLine, numberLine);
        Tick(popup0, CDlgPopup::kSlideTimer, 10);
        ui_test::click(&popup0, 50, 50);
        EXPECT_FALSE(popup0.IsWindowVisible());
        EXPECT_EQ(CDlgPopup::ShownHeight(0), 0);
        EXPECT_FALSE(TimerRuns(popup0, CDlgPopup::kSlideTimer));
        EXPECT_FALSE(TimerRuns(popup0, CDlgPopup::kRestTimer));
        ASSERT_EQ(refreshed.size(), 1u);
        EXPECT_EQ(refreshed[0], c.asked);
    }
}

// Rows of the retained image, from x rightwards, that hold anything but the background.
int InkedRows(const CWnd& wnd, int x0, int from, int to) {
    CRect client;
    wnd.GetClientRect(&client);
    int rows = 0;
    for (int y = from; y < to && y < client.bottom - 1; ++y)
        for (int x = x0; x < client.right - 1; ++x)
            if (wnd.GetRetainedPixel(x, y) != GetResGroup().m_clrListBack) {
                ++rows;
                break;
            }
    return rows;
}

TEST_F(PopupTest, DrawsItsFrameTheIconAndTheLinesOfItsLayout) {
    const CResGroup& skin = GetResGroup();
    const int h = skin.m_rowHeight;
    popup0.ShowContact(kTitle, CString(u"1234"), CString(u"Ann"), CString(u"ACME"), CString(u"Engineer"),
                       CString(u"Main street"));
    CRect client;
    popup0.GetClientRect(&client);
    EXPECT_EQ(popup0.GetRetainedPixel(0, 0), skin.m_clrFrame);
    EXPECT_EQ(popup0.GetRetainedPixel(client.right - 1, client.bottom - 1), skin.m_clrFrame);
    EXPECT_EQ(popup0.GetRetainedPixel(client.right - 3, client.bottom - 3), skin.m_clrListBack);
    EXPECT_GT(InkedRows(popup0, 16, 16, 32), 0) << "the contact icon";
    EXPECT_EQ(InkedRows(popup0, 16, 1, 16), 0) << "nothing above the icon and the top line";
    EXPECT_GT(InkedRows(popup0, 48, 16, 16 + h), 0) << "top line";
    for (int line = 1; line <= 3; ++line)
        EXPECT_GT(InkedRows(popup0, 28, 60 + line * h, 60 + (line + 1) * h), 0) << "detail line " << line;

    popup0.ShowNumber(kTitle, CString(u"1234"), CString(u"1234"));
    EXPECT_EQ(InkedRows(popup0, 28, 60 + h, 110), 0) << "no detail lines in the number layout";
    EXPECT_GT(InkedRows(popup0, 28, 40, 56 + h), 0) << "title and number line";
}

// Columns of the retained image between x0 and x1 that hold anything but the background, in the
// rows from..to.
int InkedColumns(const CWnd& wnd, int x0, int x1, int from, int to) {
    int columns = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = from; y < to; ++y)
            if (wnd.GetRetainedPixel(x, y) != GetResGroup().m_clrListBack) {
                ++columns;
                break;
            }
    return columns;
}

TEST_F(PopupTest, ChineseNamesAndAreasFitTheirWindow) {
    const CResGroup& skin = GetResGroup();
    const int h = skin.m_rowHeight;
    const CString number(u"13812345678 (广东省广州市)");
    const CString name(u"欧阳明月 广州市天河区珠江新城电子科技有限公司");
    struct Case {
        const char* what;
        bool contact;
    } cases[] = {{"number layout", false}, {"contact layout", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.contact)
            popup0.ShowContact(kTitle, number, name, CString(u"珠江新城电子科技有限公司"), CString(u"总经理"),
                               CString(u"广东省广州市天河区珠江新城华夏路一号"));
        else
            popup0.ShowNumber(kTitle, number, name);
        CRect client;
        popup0.GetClientRect(&client);
        // The name at x 48 ends inside the window, with room before the frame.
        EXPECT_GE(client.right, 48 + TextWidth(name) + 8);
        // Nothing is drawn in the last pixels before the frame: no line runs into it.
        const int bottom = c.contact ? 60 + 4 * h : 56 + h;
        EXPECT_GT(InkedColumns(popup0, 48, client.right - 1, 16, 16 + h), 0) << "the name is drawn";
        EXPECT_EQ(InkedColumns(popup0, client.right - 8, client.right - 1, 1, bottom), 0);
    }
}

TEST_F(PopupTest, ContactDetailsCarryTheirLabels) {
    popup0.ShowContact(kTitle, CString(u"1234"), CString(u"Ann"), CString(u"ACME"), CString(u"Engineer"),
                       CString(u"Main street"));
    // The labelled lines decide the width: "Address:  Main street" is the longest text.
    const CString longest = Lang(205) + CString(u":  Main street");
    EXPECT_EQ(Rect(popup0).Width(), std::max(TextWidth(longest) + 70, 300) - 4);
    EXPECT_TRUE(popup0.IsContactLayout());
    EXPECT_EQ(popup0.GetTopLine().ToUtf8(), "Ann");
}

TEST_F(PopupTest, AWindowDestroyedWhileShownLeavesNoStackBehind) {
    {
        CDlgPopup gone(1);
        ASSERT_TRUE(gone.CreatePopup(nullptr));
        gone.ShowNumber(kTitle, CString(u"1"), CString(u"1"));
        ASSERT_NE(CDlgPopup::ShownHeight(1), 0);
    }
    EXPECT_EQ(CDlgPopup::ShownHeight(1), 0);
    popup0.ShowNumber(kTitle, CString(u"2"), CString(u"2"));
    EXPECT_EQ(Rect(popup0).bottom, Screen().bottom + 100);
}

}  // namespace
