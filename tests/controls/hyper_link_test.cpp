// The hyperlink: taking over a dialog's static, its size, colours by state, cursor, and what a
// click opens or reports.

#include <gtest/gtest.h>

#include <vector>

#include "controls/hyper_link.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/testing.h"

namespace {

constexpr UINT kItem = 1040;

class Dialog : public CWnd {
  public:
    CStatic item;
    int commands = 0;
    BOOL OnCommand(WPARAM, LPARAM) override {
        ++commands;
        return TRUE;
    }
    Dialog(const char16_t* text, DWORD style = 0) {
        Create(nullptr, u"about", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0);
        item.Create(text, WS_CHILD | WS_VISIBLE | style, CRect(20, 20, 220, 60), this, kItem);
    }
};

class LinkTest : public ::testing::Test {
  protected:
    std::vector<CString> opened;
    bool openerSays = true;
    std::vector<std::pair<CString, UINT>> boxes;
    void SetUp() override {
        ui_hooks::set_url_opener([this](const CString& url) {
            opened.push_back(url);
            return openerSays;
        });
        ui_hooks::set_message_box_answerer([this](const CString& text, const CString&, UINT type) {
            boxes.push_back({text, type});
            return IDOK;
        });
    }
    void TearDown() override {
        ui_hooks::set_url_opener({});
        ui_hooks::set_message_box_answerer({});
        ReleaseCapture();
    }
    // The text colour the link answers for its next paint.
    static COLORREF Colour(CHyperLink& link) {
        CDC dc;
        const LRESULT brush = link.SendMessage(OCM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                               reinterpret_cast<LPARAM>(link.m_hWnd));
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH));
        EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
        return dc.GetTextColor();
    }
    static CRect Place(CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        w.GetParent()->ScreenToClient(&r);
        return r;
    }
};

}  // namespace

TEST_F(LinkTest, TakingOverTheStaticFillsTextAndAddressFromEachOther) {
    struct Case {
        const char16_t* text;
        const char16_t* url;
        CString shown, address;
    } cases[] = {
        {u"http://example.com/", u"", CString(u"http://example.com/"), CString(u"http://example.com/")},
        {u"", u"mailto:info@example.com", CString(u"mailto:info@example.com"),
         CString(u"mailto:info@example.com")},
        {u"主页", u"https://example.org/", CString(u"主页"), CString(u"https://example.org/")},
    };
    for (const Case& c : cases) {
        Dialog d(c.text);
        CHyperLink link;
        link.m_strURL = c.url;
        ASSERT_TRUE(link.SubclassDlgItem(kItem, &d));
        CString text;
        link.GetWindowText(text);
        EXPECT_EQ(text, c.shown);
        EXPECT_EQ(link.GetURL(), c.address);
        EXPECT_TRUE(link.GetStyle() & SS_NOTIFY);
        EXPECT_EQ(link.m_ToolTip.GetToolText(&link), c.address);
        LOGFONT lf;
        ASSERT_TRUE(link.GetFont() && link.GetFont()->GetLogFont(&lf));
        EXPECT_EQ(lf.lfUnderline, 1);
    }
}

TEST_F(LinkTest, TheControlShrinksToItsTextByItsAlignment) {
    struct Case {
        DWORD style;
        bool centredX, rightX, centredY;
    } cases[] = {{0, false, false, false},
                 {SS_CENTER, true, false, false},
                 {SS_RIGHT, false, true, false},
                 {SS_CENTERIMAGE, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Dialog d(u"http://example.com/", c.style);
        CHyperLink link;
        ASSERT_TRUE(link.SubclassDlgItem(kItem, &d));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&link.m_Font);
        const CSize ext = dc.GetTextExtent(CString(u"http://example.com/"));
        const CRect r = Place(link);
        EXPECT_EQ(r.Width(), ext.cx);
        EXPECT_EQ(r.Height(), ext.cy);
        EXPECT_EQ(r.left, c.centredX ? 20 + (200 - ext.cx) / 2 : c.rightX ? 220 - ext.cx : 20);
        EXPECT_EQ(r.top, c.centredY ? 20 + (40 - ext.cy) / 2 : 20);
        // A new address resizes to the text again and becomes the tip.
        link.SetWindowText(u"x");
        link.SetURL(CString(u"http://example.net/"));
        EXPECT_LT(Place(link).Width(), ext.cx);
        EXPECT_EQ(link.m_ToolTip.GetToolText(&link), CString(u"http://example.net/"));
    }
}

TEST_F(LinkTest, ColourFollowsHoverThenVisitedThenLink) {
    Dialog d(u"http://example.com/");
    CHyperLink link;
    ASSERT_TRUE(link.SubclassDlgItem(kItem, &d));
    EXPECT_EQ(Colour(link), 0xEE0000u);
    ui_test::move(&link, 2, 2);
    EXPECT_TRUE(link.m_bOverControl);
    EXPECT_EQ(CWnd::GetCapture(), &link);
    EXPECT_EQ(Colour(link), GetSysColor(COLOR_HIGHLIGHT));
    ui_test::move(&link, 3, 2);
    EXPECT_TRUE(link.m_bOverControl) << "still inside";
    // Leaving: the move arrives through the capture, over the dialog.
    ui_test::move(&d, 390, 150);
    EXPECT_FALSE(link.m_bOverControl);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    link.SetVisited(TRUE);
    EXPECT_EQ(Colour(link), 0x8B1A55u);
    // The painted text takes the answered colour.
    link.m_crVisitedColour = 0x0000ff;
    int red = 0;
    CRect rc;
    link.GetClientRect(&rc);
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x) red += link.GetRetainedPixel(x, y) == 0x0000ffu;
    EXPECT_GT(red, 0);
}

TEST_F(LinkTest, TheLinkShowsTheHandCursor) {
    Dialog d(u"http://example.com/");
    CHyperLink link;
    ASSERT_TRUE(link.SubclassDlgItem(kItem, &d));
    EXPECT_TRUE(
        link.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd), MAKELPARAM(1, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
}

TEST_F(LinkTest, ClickOpensWebAndMailAddressesOnlyAndReportsFailures) {
    struct Case {
        const char16_t* url;
        bool opener;
        bool reachesOpener;
        BOOL visited;
        CString box;  // empty: none
    } cases[] = {
        {u"http://example.com/", true, true, TRUE, CString()},
        {u"mailto:info@example.com", true, true, TRUE, CString()},
        {u"https://example.com/", false, true, FALSE,
         CString(u"Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename "
                 u"extension.")},
        {u"file:///etc/passwd", true, false, FALSE,
         CString(u"Unable to open hyperlink:\n\nThe operating system denied\naccess to the specified file.")},
        {u"calc.exe; rm -rf ~", true, false, FALSE,
         CString(u"Unable to open hyperlink:\n\nThe operating system denied\naccess to the specified file.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.url).ToUtf8());
        opened.clear();
        boxes.clear();
        openerSays = c.opener;
        Dialog d(c.url);
        CHyperLink link;
        ASSERT_TRUE(link.SubclassDlgItem(kItem, &d));
        ui_test::click(&link, 2, 2);
        EXPECT_EQ(d.commands, 0) << "the link takes its own click";
        EXPECT_EQ(opened.size(), c.reachesOpener ? 1u : 0u);
        EXPECT_EQ(link.GetVisited(), c.visited);
        if (c.box.IsEmpty()) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].first, c.box);
            EXPECT_EQ(boxes[0].second, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK));
            EXPECT_EQ(Colour(link), 0xEE0000u) << "a failed link keeps its colour";
        }
    }
    // Without a window (the contact editor's use) the result comes back the same way.
    openerSays = true;
    CHyperLink windowless;
    EXPECT_GT(windowless.GotoURL(CString(u"http://example.com/a"), SW_SHOW), 32);
    EXPECT_TRUE(windowless.GetVisited());
}

TEST_F(LinkTest, ErrorTextsByCode) {
    struct Case {
        INT_PTR code;
        CString text;
    } cases[] = {
        {0, CString(u"The operating system is out\nof memory or resources.")},
        {26, CString(u"A sharing violation occurred. ")},
        {28, CString(u"The DDE transaction could not\nbe completed because the request timed out.")},
        {32, CString(u"The specified dynamic-link library was not found.")},
        {1, CString(u"Unknown Error (1) occurred.")},
        {-7, CString(u"Unknown Error (-7) occurred.")},
    };
    for (const Case& c : cases) EXPECT_EQ(CHyperLink::ErrorText(c.code), c.text) << c.code;
}
