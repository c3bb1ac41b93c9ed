// Status strip, tool bar and tray icon: what they draw, what they send, what they ask the tray.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "controls/res_group.h"
#include "controls/status_ctrl.h"
#include "controls/tool_ctrl.h"
#include "controls/tray_icon.h"
#include "platform/ui/testing.h"

namespace {

// A top-level window that keeps the program's own messages it receives.
class Parent : public CWnd {
  public:
    struct Got {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Got> got;
    Parent() { Create(nullptr, u"parent", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_APP) got.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Draws text as the controls do, on a plain background, so a test can compare the pixels.
class TextProbe {
  public:
    TextProbe(int width, int height, COLORREF background) : width_(width), height_(height) {
        CClientDC screen(nullptr);
        dc_.CreateCompatibleDC(&screen);
        bitmap_.CreateCompatibleBitmap(&screen, width, height);
        dc_.SelectObject(&bitmap_);
        dc_.FillSolidRect(0, 0, width, height, background);
    }
    void Draw(const CString& text, CFont* font, COLORREF colour, CRect rect, UINT format) {
        dc_.SelectObject(font);
        dc_.SetBkMode(TRANSPARENT);
        dc_.SetTextColor(colour);
        dc_.DrawText(text, &rect, format);
    }
    // Whether the window's picture equals the probe's inside the rectangle.
    bool SameAs(const CWnd& wnd, const CRect& r) const {
        for (int y = r.top; y < r.bottom && y < height_; ++y)
            for (int x = r.left; x < r.right && x < width_; ++x)
                if (wnd.GetRetainedPixel(x, y) != dc_.GetPixel(x, y)) return false;
        return true;
    }

  private:
    int width_, height_;
    CDC dc_;
    CBitmap bitmap_;
};

int CountColour(const CWnd& wnd, const CRect& r, COLORREF colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += wnd.GetRetainedPixel(x, y) == colour;
    return n;
}

int Distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// Text is smoothed: count the pixels nearer to the ink than to the background (and the rival ink).
int CountInk(const CWnd& wnd, const CRect& r, COLORREF ink, COLORREF background,
             COLORREF rival = 0xffffffff) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF p = wnd.GetRetainedPixel(x, y);
            n += Distance(p, ink) < Distance(p, background) &&
                 (rival == 0xffffffff || Distance(p, ink) < Distance(p, rival));
        }
    return n;
}

// ---- status strip

class StatusTest : public ::testing::Test {
  protected:
    Parent parent;
    CStatusCtrl status;
    const CRect client{0, 0, 300, 24};
    void SetUp() override {
        ASSERT_TRUE(status.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, &parent, 0x10003));
    }
    void Repaint() {
        status.Invalidate(TRUE);
        status.UpdateWindow();
    }
};

TEST_F(StatusTest, FramedStripShowsNoTextUntilAModelIsAttached) {
    Repaint();
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    EXPECT_EQ(status.GetRetainedPixel(5, 0), face);  // the frame starts one row down
    EXPECT_EQ(status.GetRetainedPixel(0, 1), 0xa4a4a4u);
    EXPECT_EQ(status.GetRetainedPixel(5, 1), 0xa4a4a4u);
    EXPECT_EQ(status.GetRetainedPixel(299, 23), 0xffffffu);
    EXPECT_EQ(status.GetRetainedPixel(5, 23), 0xffffffu);
    EXPECT_EQ(CountColour(status, CRect(1, 2, 299, 23), face), 298 * 21);
}

TEST_F(StatusTest, AttachedModelShowsTheLastCountInBlue) {
    status.SetPhonic(reinterpret_cast<CPhonic*>(&parent));
    for (int count : {0, 12}) {
        status.m_nAliveCount = count;
        Repaint();
        CString expected;
        expected.Format(u"LAN Alive rova:%d", count);
        TextProbe probe(300, 24, GetSysColor(COLOR_3DFACE));
        probe.Draw(expected, &GetResGroup().m_fontNormal, 0xff0000, CRect(8, 2, 299, 23),
                   DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        EXPECT_TRUE(probe.SameAs(status, CRect(2, 2, 298, 22))) << count;
        EXPECT_GT(CountInk(status, CRect(8, 2, 299, 23), 0xff0000, GetSysColor(COLOR_3DFACE)), 20) << count;
    }
}

// ---- tool bar

class ToolTest : public ::testing::Test {
  protected:
    Parent parent;
    CToolCtrl tool;
    const CResGroup& skin = GetResGroup();
    int h = 0;
    void SetUp() override {
        h = skin.m_toolItemHeight;
        ASSERT_TRUE(
            tool.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 200), &parent, 0x10001));
        for (const char16_t* t : {u"查找记录", u"添加联系人", u"设置"})
            tool.AddItem(CString(t), skin.m_bmpToolAdd);
        tool.RecalcLayout();
        Repaint();
    }
    void Repaint() {
        tool.Invalidate();
        tool.UpdateWindow();
    }
    CPoint TextPoint(int index) const {
        const CRect r(tool.m_items[index]->textRect);
        return CPoint(r.left + 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(ToolTest, ItemsStackSharingOneBorderRow) {
    ASSERT_EQ(tool.m_items.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tool.m_items[i]->index, i);
        EXPECT_EQ(CRect(tool.m_items[i]->rect), CRect(1, 1 + i * (h - 1), 158, 1 + i * (h - 1) + h)) << i;
        EXPECT_EQ(tool.m_items[i]->textRect.left, 29);
    }
    EXPECT_EQ(tool.m_itemsBottom, 1 + 3 * (h - 1));
}

TEST_F(ToolTest, PaintShowsFrameBackgroundAndItems) {
    EXPECT_EQ(tool.GetRetainedPixel(0, 0), skin.m_clrFrame);
    EXPECT_EQ(tool.GetRetainedPixel(80, 0), skin.m_clrFrame);
    EXPECT_EQ(tool.GetRetainedPixel(159, 199), skin.m_clrLine);
    EXPECT_EQ(tool.GetRetainedPixel(159, 10), skin.m_clrLine);
    // Below the items, and the column just inside the right frame, show the list background.
    EXPECT_EQ(CountColour(tool, CRect(1, tool.m_itemsBottom, 159, 199), skin.m_clrListBack),
              158 * (199 - tool.m_itemsBottom));
    EXPECT_EQ(CountColour(tool, CRect(158, 1, 159, 199), skin.m_clrListBack), 198);
    // The bitmap sits 8 px in, the text in the skin text colour.
    EXPECT_GT(CountColour(tool, CRect(9, 1, 25, h), skin.m_clrListBack), 0);
    EXPECT_LT(CountColour(tool, CRect(9, 1, 25, h), skin.m_clrListBack), 16 * (h - 1));
    EXPECT_GT(CountInk(tool, CRect(tool.m_items[0]->textRect), skin.m_clrText, skin.m_clrListBack), 10);
}

TEST_F(ToolTest, OnlyAPressOnTheTextTellsTheParent) {
    const CRect text1(tool.m_items[1]->textRect);
    struct Case {
        CPoint at;
        int index;  // -1: nothing sent
    } cases[] = {
        {TextPoint(0), 0},
        {TextPoint(2), 2},
        {CPoint(text1.right - 1, text1.top + 1), 1},
        {CPoint(12, (text1.top + text1.bottom) / 2), -1},  // on the bitmap
        {CPoint(text1.right + 3, (text1.top + text1.bottom) / 2), -1},
        {CPoint(60, tool.m_itemsBottom + 10), -1},
    };
    for (const Case& c : cases) {
        parent.got.clear();
        ui_test::press(&tool, c.at.x, c.at.y);
        ui_test::release(&tool, c.at.x, c.at.y);
        if (c.index < 0) {
            EXPECT_TRUE(parent.got.empty()) << c.at.x << "," << c.at.y;
            continue;
        }
        ASSERT_EQ(parent.got.size(), 1u) << c.index;
        EXPECT_EQ(parent.got[0].message, 0x83EAu);
        EXPECT_EQ(parent.got[0].wParam, reinterpret_cast<WPARAM>(tool.m_items[c.index]));
        EXPECT_EQ(parent.got[0].lParam, c.index);
    }
}

TEST_F(ToolTest, HoverFollowsTheTextAndRedrawsAtOnce) {
    const CRect text0(tool.m_items[0]->textRect), text1(tool.m_items[1]->textRect);
    ui_test::move(&tool, TextPoint(0).x, TextPoint(0).y);
    EXPECT_EQ(tool.m_pHoverItem, tool.m_items[0]);
    EXPECT_EQ(tool.m_items[0]->hover, 1);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    EXPECT_GT(CountInk(tool, text0, 0xff0000, skin.m_clrListBack, skin.m_clrText), 10);  // no paint needed
    ui_test::move(&tool, TextPoint(1).x, TextPoint(1).y);
    EXPECT_EQ(tool.m_items[0]->hover, 0);
    EXPECT_EQ(tool.m_items[1]->hover, 1);
    EXPECT_EQ(CountInk(tool, text0, 0xff0000, skin.m_clrListBack, skin.m_clrText), 0);
    EXPECT_GT(CountInk(tool, text1, 0xff0000, skin.m_clrListBack, skin.m_clrText), 10);
    // The hand stays while an item is hovered.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    tool.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(tool.m_hWnd), MAKELPARAM(1, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    ui_test::move(&tool, 12, TextPoint(1).y);  // onto the bitmap
    EXPECT_EQ(tool.m_pHoverItem, nullptr);
    EXPECT_EQ(tool.m_items[1]->hover, 0);
    EXPECT_EQ(CountInk(tool, text1, 0xff0000, skin.m_clrListBack, skin.m_clrText), 0);
}

TEST_F(ToolTest, SetItemTextRedrawsTheItemAndIgnoresBadIndices) {
    const CRect before(tool.m_items[2]->textRect);
    tool.SetItemText(3, CString(u"x"));
    tool.SetItemText(-1, CString(u"x"));
    EXPECT_EQ(tool.m_items[2]->text, CString(u"设置"));
    tool.SetItemText(2, CString(u"Settings and more"));
    EXPECT_EQ(tool.m_items[2]->text, CString(u"Settings and more"));
    EXPECT_GT(tool.m_items[2]->textRect.right, before.right);  // drawn at once, hit area updated
    EXPECT_GT(CountInk(tool, CRect(before.right, before.top, tool.m_items[2]->textRect.right, before.bottom),
                       skin.m_clrText, skin.m_clrListBack),
              0);
}

// ---- tray icon

class TrayTest : public ::testing::Test {
  protected:
    FakeTray fake;
    Parent window;
    HICON icon = reinterpret_cast<HICON>(0x1234);
    void SetUp() override { SetTrayBackend(&fake); }
    void TearDown() override { SetTrayBackend(nullptr); }
};

TEST_F(TrayTest, NothingIsAskedBeforeASuccessfulCreate) {
    CTrayIcon tray;
    EXPECT_EQ(tray.m_nid.cbSize, 956u);
    EXPECT_FALSE(tray.SetTooltipText(u"tip"));
    tray.HideIcon();
    tray.RemoveIcon();
    EXPECT_FALSE(tray.Create(nullptr, WM_APP + 2001, u"tip", icon, 0x8232));
    CWnd gone;
    gone.Create(nullptr, u"gone", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0);
    CWnd* stale = &gone;
    gone.DestroyWindow();
    EXPECT_FALSE(tray.Create(stale, WM_APP + 2001, u"tip", icon, 0x8232));
    EXPECT_TRUE(fake.calls.empty());
    fake.available = false;
    EXPECT_FALSE(tray.Create(&window, WM_APP + 2001, u"tip", icon, 0x8232));
    EXPECT_FALSE(tray.SetTooltipText(u"tip"));
    EXPECT_EQ(fake.calls, (std::vector<DWORD>{NIM_ADD}));
}

TEST_F(TrayTest, CreatedIconCarriesTipAndCallsBack) {
    CTrayIcon tray;
    ASSERT_TRUE(tray.Create(&window, WM_APP + 2001, u"Pellith", icon, 0x8232));
    EXPECT_EQ(tray.m_nid.uFlags, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    ASSERT_EQ(fake.icons.count(0x8232), 1u);
    EXPECT_EQ(fake.icons[0x8232].tip, CString(u"Pellith"));
    EXPECT_EQ(fake.icons[0x8232].icon, icon);
    EXPECT_TRUE(tray.SetTooltipText(u"新的提示"));
    EXPECT_EQ(fake.icons[0x8232].tip, CString(u"新的提示"));
    EXPECT_TRUE(fake.Click(0x8232, WM_LBUTTONDBLCLK));
    PumpPendingMessages();
    ASSERT_EQ(window.got.size(), 1u);
    EXPECT_EQ(window.got[0].message, 0x87D1u);
    EXPECT_EQ(window.got[0].wParam, 0x8232u);
    EXPECT_EQ(window.got[0].lParam, static_cast<LPARAM>(WM_LBUTTONDBLCLK));
}

TEST_F(TrayTest, LongTipsAreCutToTheField) {
    CTrayIcon tray;
    std::u16string tip(300, u'x');
    ASSERT_TRUE(tray.Create(&window, WM_APP + 2001, tip.c_str(), icon, 0x8232));
    EXPECT_EQ(fake.icons[0x8232].tip, CString(std::u16string(127, u'x').c_str()));
    EXPECT_TRUE(tray.SetTooltipText(std::u16string(200, u'y').c_str()));
    EXPECT_EQ(fake.icons[0x8232].tip, CString(std::u16string(127, u'y').c_str()));
}

TEST_F(TrayTest, HideDeletesOnceAndRemoveEndsTheIcon) {
    {
        CTrayIcon tray;
        ASSERT_TRUE(tray.Create(&window, WM_APP + 2001, u"tip", icon, 0x8232));
        tray.HideIcon();
        tray.HideIcon();
        EXPECT_EQ(fake.calls, (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
        EXPECT_TRUE(tray.m_hidden);
        EXPECT_TRUE(tray.m_enabled);
        // Added again (the main window's timer does this), the icon can be hidden again.
        ASSERT_TRUE(tray.Create(&window, WM_APP + 2001, u"tip", icon, 0x8232));
        tray.HideIcon();
        EXPECT_EQ(fake.calls, (std::vector<DWORD>{NIM_ADD, NIM_DELETE, NIM_ADD, NIM_DELETE}));
        ASSERT_TRUE(tray.Create(&window, WM_APP + 2001, u"tip", icon, 0x8232));
    }
    // The destructor removed it.
    EXPECT_EQ(fake.calls.back(), NIM_DELETE);
    EXPECT_TRUE(fake.icons.empty());
    CTrayIcon tray;
    ASSERT_TRUE(tray.Create(&window, WM_APP + 2001, u"tip", icon, 0x8232));
    tray.RemoveIcon();
    EXPECT_FALSE(tray.m_enabled);
    EXPECT_FALSE(tray.SetTooltipText(u"later"));
}

}  // namespace
