// A window menu: a bar above the client area that keeps client coordinates, carries the menu's
// states, and sends the chosen command as WM_COMMAND.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/menu.h"
#include "platform/ui/testing.h"

void PrintTo(const CRect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

constexpr UINT kBar = 501;

void RegisterBar() {
    RegisterMenuTemplate(kBar, {{CString(u"系统"),
                                 0,
                                 0,
                                 {{CString(u"设置"), 40001, 0, {}},
                                  {CString(), 0, 0, {}},
                                  {CString(u"自动"), 40002, MF_CHECKED, {}},
                                  {CString(u"退出"), 40003, 0, {}}}},
                                {CString(u"帮助"), 0, 0, {{CString(u"关于"), 40004, MF_GRAYED, {}}}}});
}

class Frame : public CWnd {
  public:
    std::vector<UINT> commands;
    std::vector<CPoint> clicks;
    std::vector<CSize> sizes;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == WM_COMMAND) commands.push_back(LOWORD(w));
        if (m == WM_LBUTTONDOWN) clicks.push_back(CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
        if (m == WM_SIZE) sizes.push_back(CSize(LOWORD(l), HIWORD(l)));
        return CWnd::WindowProc(m, w, l);
    }
};

class MenuBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterBar();
        ASSERT_TRUE(
            frame.Create(nullptr, u"frame", WS_OVERLAPPED | WS_VISIBLE, CRect(10, 10, 310, 210), nullptr, 0));
        ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(5, 6, 55, 36), &frame, 7));
        ASSERT_TRUE(menu.LoadMenu(kBar));
    }
    CRect ChildInParent() {
        CRect r;
        child.GetWindowRect(&r);
        frame.ScreenToClient(&r);
        return r;
    }
    Frame frame;
    Frame child;
    CMenu menu;
};

TEST_F(MenuBarTest, TheBarTakesTheTopAndClientCoordinatesStartBelowIt) {
    CRect before, window;
    frame.GetClientRect(&before);
    frame.GetWindowRect(&window);
    ASSERT_TRUE(frame.SetMenu(&menu));
    EXPECT_EQ(frame.GetMenu(), &menu);
    CRect after, windowAfter;
    frame.GetClientRect(&after);
    frame.GetWindowRect(&windowAfter);
    EXPECT_EQ(windowAfter, window) << "the window keeps its size";
    const int bar = before.Height() - after.Height();
    EXPECT_GT(bar, 10) << "the bar has a height of its own";
    EXPECT_EQ(after.Width(), before.Width());
    ASSERT_FALSE(frame.sizes.empty());
    EXPECT_EQ(frame.sizes.back(), CSize(after.Width(), after.Height()));

    // A child keeps its client coordinates, placed before and after the bar came.
    EXPECT_EQ(ChildInParent(), CRect(5, 6, 55, 36));
    child.MoveWindow(20, 0, 40, 30);
    EXPECT_EQ(ChildInParent(), CRect(20, 0, 60, 30));
    POINT p{0, 0};
    frame.ClientToScreen(&p);
    CRect c;
    child.GetWindowRect(&c);
    EXPECT_EQ(c.top, p.y) << "client y 0 is the first row under the bar";

    // Clicks on the frame arrive in client coordinates.
    ui_test::press(&frame, 100, 3);
    ui_test::release(&frame, 100, 3);
    ASSERT_EQ(frame.clicks.size(), 1u);
    EXPECT_EQ(frame.clicks[0], CPoint(100, 3));

    frame.SetMenu(nullptr);
    CRect removed;
    frame.GetClientRect(&removed);
    EXPECT_EQ(removed, before);
    EXPECT_EQ(ChildInParent(), CRect(20, 0, 60, 30));
}

TEST_F(MenuBarTest, ChosenCommandsArriveAndTheMenuStatesShow) {
    ASSERT_TRUE(frame.SetMenu(&menu));
    EXPECT_EQ(ui_test::menu_bar_entries(&frame), (std::vector<CString>{CString(u"系统"), CString(u"帮助")}));
    EXPECT_TRUE(ui_test::choose_menu_bar_command(&frame, 40001));
    EXPECT_FALSE(ui_test::choose_menu_bar_command(&frame, 40004)) << "a greyed item is never chosen";
    EXPECT_FALSE(ui_test::choose_menu_bar_command(&frame, 49999));
    PumpPendingMessages();
    EXPECT_EQ(frame.commands, std::vector<UINT>{40001});

    // Changes to the menu show when the pop-up opens next.
    menu.EnableMenuItem(40004, MF_BYCOMMAND | MF_ENABLED);
    menu.EnableMenuItem(40003, MF_BYCOMMAND | MF_GRAYED);
    menu.GetSubMenu(1)->SetMenuItemText(0, CString(u"About"));
    EXPECT_TRUE(ui_test::choose_menu_bar_command(&frame, 40004));
    EXPECT_FALSE(ui_test::choose_menu_bar_command(&frame, 40003));
    PumpPendingMessages();
    EXPECT_EQ(frame.commands, (std::vector<UINT>{40001, 40004}));

    // Top entries are renamed by DrawMenuBar.
    CMenu* bar = &menu;
    bar->SetMenuItemText(1, CString(u"Help"));
    frame.DrawMenuBar();
    EXPECT_EQ(ui_test::menu_bar_entries(&frame)[1], CString(u"Help"));
}

// Drawn as a menu bar: at rest the entries are their texts on the bar's ground, with no frame
// (not even the one with the focus); the entry under the pointer is filled with the style's
// highlight, and only that one, until the pointer leaves.
TEST_F(MenuBarTest, EntriesLookLikeAMenuBarsAndTheOneUnderThePointerIsHighlighted) {
    CRect bare;
    frame.GetClientRect(&bare);
    ASSERT_TRUE(frame.SetMenu(&menu));
    ui_test::activate(&frame);
    PumpPendingMessages();
    ASSERT_TRUE(ui_test::hover_menu_bar_entry(&frame, -1));
    CRect client;
    frame.GetClientRect(&client);
    const int bar = bare.Height() - client.Height();
    const ui_test::Picture rest = ui_test::take_picture(&frame);
    const COLORREF ground = rest.at(rest.width - 2, bar / 2);
    // No column of the bar is inked over most of its height, as a frame's side would be, and its
    // top rows are bare.
    for (int x = 0; x < rest.width; ++x) {
        int inked = 0;
        for (int y = 1; y < bar - 2; ++y) inked += ui_test::colour_distance(rest.at(x, y), ground) > 24;
        EXPECT_LT(inked, (bar - 3) * 7 / 10) << "column " << x;
        EXPECT_LE(ui_test::colour_distance(rest.at(x, 0), ground), 24) << "column " << x;
    }
    // Left of the first entry's text: the ground at rest, the highlight under the pointer.
    const CPoint margin(2, bar / 2);
    EXPECT_LE(ui_test::colour_distance(rest.at(margin.x, margin.y), ground), 24);
    ASSERT_TRUE(ui_test::hover_menu_bar_entry(&frame, 0));
    const ui_test::Picture hovered = ui_test::take_picture(&frame);
    EXPECT_GT(ui_test::colour_distance(hovered.at(margin.x, margin.y), ground), 60)
        << "filled with the highlight";
    EXPECT_LE(ui_test::colour_distance(hovered.at(hovered.width - 2, bar / 2), ground), 24)
        << "the bar's ground stays";

    ASSERT_TRUE(ui_test::hover_menu_bar_entry(&frame, 1));
    const ui_test::Picture second = ui_test::take_picture(&frame);
    EXPECT_LE(ui_test::colour_distance(second.at(margin.x, margin.y), ground), 24)
        << "the first entry is at rest again";
    int changed = 0;
    for (size_t i = 0; i < rest.pixels.size(); ++i) changed += rest.pixels[i] != second.pixels[i];
    EXPECT_GT(changed, 40) << "the second entry is highlighted";

    ASSERT_TRUE(ui_test::hover_menu_bar_entry(&frame, -1));
    EXPECT_EQ(ui_test::take_picture(&frame).pixels, rest.pixels) << "all at rest when the pointer leaves";
    EXPECT_FALSE(ui_test::hover_menu_bar_entry(&frame, 2));

    // An open drop-down keeps its entry highlighted; closed, the entry is at rest.
    bool highlighted = false;
    EXPECT_TRUE(ui_test::while_drop_down_open(&frame, 0, [&] {
        highlighted =
            ui_test::colour_distance(ui_test::take_picture(&frame).at(margin.x, margin.y), ground) > 60;
    }));
    EXPECT_TRUE(highlighted);
    PumpPendingMessages();
    // The offscreen pointer rests on the first entry, which hears of it again as the drop-down goes.
    ASSERT_TRUE(ui_test::hover_menu_bar_entry(&frame, -1));
    EXPECT_EQ(ui_test::take_picture(&frame).pixels, rest.pixels);
}

// As on Windows, entries that do not fit wrap into another row, and the client area shrinks.
TEST_F(MenuBarTest, ANarrowWindowWrapsTheBarAndItsClientAreaFollows) {
    CRect bare;
    frame.GetClientRect(&bare);
    ASSERT_TRUE(frame.SetMenu(&menu));
    CRect window, wide;
    frame.GetWindowRect(&window);
    frame.GetClientRect(&wide);
    const int oneRow = bare.Height() - wide.Height();
    frame.MoveWindow(window.left, window.top, 30, window.Height());
    CRect narrow;
    frame.GetClientRect(&narrow);
    EXPECT_EQ(bare.Height() - narrow.Height(), 2 * oneRow);
    ASSERT_FALSE(frame.sizes.empty());
    EXPECT_EQ(frame.sizes.back(), CSize(narrow.Width(), narrow.Height()))
        << "WM_SIZE tells the smaller client";
    EXPECT_EQ(ChildInParent(), CRect(5, 6, 55, 36)) << "children keep their client coordinates";
    frame.MoveWindow(&window);
    CRect back;
    frame.GetClientRect(&back);
    EXPECT_EQ(back, wide);
}

TEST_F(MenuBarTest, AMenuThatGoesAwayLeavesNoBarBehind) {
    CRect before;
    frame.GetClientRect(&before);
    {
        CMenu shortLived;
        ASSERT_TRUE(shortLived.LoadMenu(kBar));
        frame.SetMenu(&shortLived);
    }
    EXPECT_EQ(frame.GetMenu(), nullptr);
    CRect after;
    frame.GetClientRect(&after);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(ui_test::menu_bar_entries(&frame).empty());
    EXPECT_FALSE(ui_test::choose_menu_bar_command(&frame, 40001));
}

}  // namespace

namespace {

// A top-level window that limits its own size and hears of its moves.
class Limited : public CWnd {
  public:
    MINMAXINFO limits;
    std::vector<CPoint> moves;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == WM_GETMINMAXINFO) {
            auto* info = reinterpret_cast<MINMAXINFO*>(l);
            info->ptMinTrackSize = limits.ptMinTrackSize;
            info->ptMaxTrackSize = limits.ptMaxTrackSize;
            return 0;
        }
        if (m == WM_MOVE) moves.push_back(CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
        return CWnd::WindowProc(m, w, l);
    }
};

TEST(TrackLimits, TheWindowsOwnSizesBoundItsResizingAndItsRectangleComesBack) {
    Limited wnd;
    wnd.limits.ptMinTrackSize = POINT{220, 300};
    wnd.limits.ptMaxTrackSize = POINT{270, 2000};
    ASSERT_TRUE(
        wnd.Create(nullptr, u"limited", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 240, 400), nullptr, 0));
    struct Case {
        CRect asked, got;
    } cases[] = {
        {CRect(10, 20, 250, 520), CRect(10, 20, 250, 520)},
        {CRect(10, 20, 110, 120), CRect(10, 20, 230, 320)},   // raised to the minimum
        {CRect(30, 40, 1030, 540), CRect(30, 40, 300, 540)},  // cut to the maximum
    };
    for (const Case& c : cases) {
        wnd.MoveWindow(&c.asked);
        CRect r;
        wnd.GetWindowRect(&r);
        EXPECT_EQ(r, c.got);
        // What is read back moves it nowhere when given again.
        wnd.MoveWindow(&r);
        CRect again;
        wnd.GetWindowRect(&again);
        EXPECT_EQ(again, r);
    }
    // The limits follow the window's answer: a wider form may be made wide.
    wnd.limits.ptMinTrackSize = POINT{800, 300};
    wnd.limits.ptMaxTrackSize = POINT{4000, 4000};
    wnd.MoveWindow(0, 0, 1024, 700);
    CRect wide;
    wnd.GetWindowRect(&wide);
    EXPECT_EQ(wide, CRect(0, 0, 1024, 700));
    ASSERT_FALSE(wnd.moves.empty());
    POINT origin{0, 0};
    wnd.ClientToScreen(&origin);
    EXPECT_EQ(wnd.moves.back(), CPoint(origin.x, origin.y)) << "WM_MOVE carries the client area's origin";
}

}  // namespace
