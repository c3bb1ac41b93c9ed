// What self-drawn buttons lean on: icon parts and copies, the disabled icon look, notifications
// offered back to their control, edit changes, tab order, the window under a point, WM_ENABLE.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/testing.h"

namespace {

struct Canvas {
    CDC dc;
    CBitmap bmp;
    Canvas(int w, int h, COLORREF fill) {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateCompatibleBitmap(&dc, w, h);
        dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
};

// A 4 x 2 icon: the left half opaque red, the right half transparent.
HICON MakeIcon() {
    Canvas colour(4, 2, RGB(255, 0, 0)), mask(4, 2, RGB(0, 0, 0));
    mask.dc.FillSolidRect(2, 0, 2, 2, RGB(255, 255, 255));
    ICONINFO info;
    info.hbmColor = colour.bmp.m_hObject;
    info.hbmMask = mask.bmp.m_hObject;
    return CreateIconIndirect(&info);
}

TEST(IconParts, InfoSplitsColourAndMaskAroundACentredHotSpot) {
    HICON icon = MakeIcon();
    ASSERT_NE(icon, nullptr);
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(info.xHotspot, 2u);
    EXPECT_EQ(info.yHotspot, 1u);
    CDC src;
    src.CreateCompatibleDC(nullptr);
    src.SelectObject(CBitmap::FromHandle(info.hbmColor));
    EXPECT_EQ(src.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(src.GetPixel(3, 1), 0u);  // transparent pixels are black in the colour part
    src.SelectObject(CBitmap::FromHandle(info.hbmMask));
    EXPECT_EQ(src.GetPixel(0, 0), 0u);
    EXPECT_EQ(src.GetPixel(3, 1), 0xffffffu);
    EXPECT_TRUE(DeleteObject(info.hbmColor));
    EXPECT_TRUE(DeleteObject(info.hbmMask));
    EXPECT_FALSE(GetIconInfo(nullptr, &info));
    // A copy outlives the original.
    HICON copy = CopyIcon(icon);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(DestroyIcon(icon));
    Canvas c(4, 2, RGB(0, 0, 255));
    EXPECT_TRUE(c.dc.DrawIconEx(0, 0, copy, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(2, 1), RGB(0, 0, 255));
    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_EQ(CopyIcon(nullptr), nullptr);
}

TEST(IconParts, DisabledStateEmbossesTheOpaqueShape) {
    HICON icon = MakeIcon();
    Canvas c(8, 6, RGB(0, 0, 255));
    ASSERT_TRUE(c.dc.DrawState(CPoint(1, 1), CSize(4, 2), icon, DST_ICON | DSS_DISABLED));
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW), light = GetSysColor(COLOR_3DHIGHLIGHT);
    EXPECT_EQ(c.dc.GetPixel(1, 1), shadow);
    EXPECT_EQ(c.dc.GetPixel(2, 2), shadow);
    EXPECT_EQ(c.dc.GetPixel(3, 2), light);  // the highlight shows one pixel down and right
    EXPECT_EQ(c.dc.GetPixel(3, 3), light);
    EXPECT_EQ(c.dc.GetPixel(3, 1), RGB(0, 0, 255));  // transparent part untouched
    ASSERT_TRUE(c.dc.DrawState(CPoint(4, 4), CSize(4, 2), icon, DST_ICON));
    EXPECT_EQ(c.dc.GetPixel(4, 4), RGB(255, 0, 0));
    DestroyIcon(icon);
}

class Parent : public CWnd {
  public:
    std::vector<WPARAM> commands;
    std::vector<WPARAM> enables;
    Parent() { Create(nullptr, u"p", WS_OVERLAPPED | WS_VISIBLE, CRect(50, 50, 350, 250), nullptr, 0); }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(wParam);
        return TRUE;
    }
};

// An owner-drawn button that sees its own clicks and may keep them from the parent.
class OwnClicks : public CButton {
  public:
    int seen = 0;
    LRESULT keep = 0;
    std::vector<WPARAM> enables;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == OCM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            ++seen;
            return keep;
        }
        if (message == WM_ENABLE) enables.push_back(wParam);
        return CButton::WindowProc(message, wParam, lParam);
    }
};

TEST(Notifications, ControlSeesItsOwnFirstAndMayKeepIt) {
    Parent parent;
    OwnClicks button;
    ASSERT_TRUE(button.Create(u"b", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20), &parent, 7));
    ui_test::click(&button, 5, 5);
    EXPECT_EQ(button.seen, 1);
    EXPECT_EQ(parent.commands, (std::vector<WPARAM>{MAKEWPARAM(7, BN_CLICKED)}));
    button.keep = 1;
    ui_test::click(&button, 5, 5);
    EXPECT_EQ(button.seen, 2);
    EXPECT_EQ(parent.commands.size(), 1u);
}

TEST(Notifications, SingleLineEditReportsEveryChange) {
    Parent parent;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 9));
    edit.SetFocus();
    ui_test::type_text(&edit, CString(u"ab"));
    edit.SetWindowText(u"xyz");
    std::vector<WPARAM> changes;
    for (WPARAM w : parent.commands)
        if (HIWORD(w) == EN_CHANGE) changes.push_back(w);
    EXPECT_EQ(changes, (std::vector<WPARAM>(3, MAKEWPARAM(9, EN_CHANGE))));
}

TEST(Windows, TabOrderSkipsWhatCannotTakeTheFocusAndWraps) {
    Parent parent;
    CWnd a, hidden, plain, disabled, b;
    a.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10), &parent, 1);
    hidden.Create(nullptr, nullptr, WS_CHILD | WS_TABSTOP, CRect(0, 0, 10, 10), &parent, 2);
    plain.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 3);
    disabled.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, CRect(0, 0, 10, 10),
                    &parent, 4);
    b.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10), &parent, 5);
    EXPECT_EQ(parent.GetNextDlgTabItem(&a), &b);
    EXPECT_EQ(parent.GetNextDlgTabItem(&b), &a);
    EXPECT_EQ(parent.GetNextDlgTabItem(&b, TRUE), &a);
    EXPECT_EQ(parent.GetNextDlgTabItem(&plain), &b);
    b.DestroyWindow();
    EXPECT_EQ(parent.GetNextDlgTabItem(&a), nullptr);
}

TEST(Windows, WindowUnderAPointIsTheInnermostOfOurs) {
    Parent parent;
    CWnd child;
    child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &parent, 1);
    POINT inside{20, 20}, beside{100, 100}, outside{-500, -500};
    child.ClientToScreen(&inside);
    parent.ClientToScreen(&beside);
    EXPECT_EQ(CWnd::WindowFromPoint(inside), &child);
    EXPECT_EQ(CWnd::WindowFromPoint(beside), &parent);
    EXPECT_EQ(CWnd::WindowFromPoint(outside), nullptr);
    child.ShowWindow(SW_HIDE);
    EXPECT_EQ(CWnd::WindowFromPoint(inside), &parent);
}

TEST(Windows, EnableMessageOnlyWhenTheStateChanges) {
    Parent parent;
    OwnClicks button;
    ASSERT_TRUE(button.Create(u"b", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20), &parent, 7));
    button.EnableWindow(TRUE);
    button.EnableWindow(FALSE);
    button.EnableWindow(FALSE);
    button.EnableWindow(TRUE);
    EXPECT_EQ(button.enables, (std::vector<WPARAM>{0, 1}));
}

}  // namespace

namespace {

// An owner-drawn button shows its state by its picture: enabling or disabling it redraws it.
TEST(OwnerDrawnButtons, EnablingAndDisablingRedrawTheButton) {
    struct StateButton : CButton {
        void DrawItem(LPDRAWITEMSTRUCT dis) override {
            CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem,
                                                     (dis->itemState & ODS_DISABLED) ? 0x808080 : 0x00ff00);
        }
    };
    Parent parent;
    StateButton button;
    ASSERT_TRUE(button.Create(u"b", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20), &parent, 7));
    button.UpdateWindow();
    EXPECT_EQ(button.GetRetainedPixel(5, 5), 0x00ff00u);
    button.EnableWindow(FALSE);
    button.UpdateWindow();
    EXPECT_EQ(button.GetRetainedPixel(5, 5), 0x808080u) << "the disabled look, not the stale enabled one";
    button.EnableWindow(TRUE);
    button.UpdateWindow();
    EXPECT_EQ(button.GetRetainedPixel(5, 5), 0x00ff00u);
}

}  // namespace
