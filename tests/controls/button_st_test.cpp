// The owner-drawn button: colour slots, icons (the grey copy among them), hover, press, focus,
// the disabled look, check-box and default-button modes, and its clicks.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "../platform/base/temp_dir.h"
#include "controls/button_st.h"
#include "controls/res_group.h"
#include "platform/ui/app.h"
#include "platform/ui/testing.h"

namespace {

struct Px {
    int r, g, b;
};

// Writes a 24-bit BMP of w x h pixels given row by row from the top.
void WriteBmp(const std::string& path, int w, int h, const std::vector<Px>& px) {
    const int rowBytes = (w * 3 + 3) & ~3;
    std::vector<uint8_t> out(54 + static_cast<size_t>(rowBytes * h), 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = (v >> (8 * i)) & 0xff;
    };
    out[0] = 'B', out[1] = 'M';
    put32(2, static_cast<uint32_t>(out.size()));
    put32(10, 54), put32(14, 40), put32(18, static_cast<uint32_t>(w)), put32(22, static_cast<uint32_t>(h));
    out[26] = 1, out[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Px p = px[static_cast<size_t>(y * w + x)];
            const size_t at = 54 + static_cast<size_t>((h - 1 - y) * rowBytes + x * 3);
            out[at] = static_cast<uint8_t>(p.b), out[at + 1] = static_cast<uint8_t>(p.g),
            out[at + 2] = static_cast<uint8_t>(p.r);
        }
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

// The owner: its commands, and a second control to take the focus.
class Owner : public CWnd {
  public:
    std::vector<WPARAM> commands;
    CEdit edit;
    Owner() {
        Create(nullptr, u"owner", WS_OVERLAPPED | WS_VISIBLE, CRect(20, 20, 420, 220), nullptr, 0);
        edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(200, 10, 300, 30), this, 1005);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        if (HIWORD(wParam) == BN_CLICKED) commands.push_back(wParam);
        return TRUE;
    }
};

class ButtonSTTest : public ::testing::Test {
  protected:
    TempDir dir;
    CWinApp app;
    Owner owner;
    CButtonST button;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF text = GetResGroup().m_clrText;
    static constexpr UINT kId = 1021;

    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        // A 4 x 4 icon: a red row, a black row, a grey-blue row and a key-coloured row.
        std::vector<Px> px;
        for (Px p : {Px{200, 100, 50}, Px{0, 0, 0}, Px{10, 20, 30}, Px{0, 128, 128}})
            for (int x = 0; x < 4; ++x) px.push_back(p);
        WriteBmp(dir / "icon.bmp", 4, 4, px);
        app.m_pMainWnd = &owner;
        ui_test::activate(&owner);
    }
    void Make(DWORD type = BS_PUSHBUTTON, const char16_t* caption = u"导出") {
        CButton item;
        ASSERT_TRUE(item.Create(caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | type, CRect(10, 10, 90, 70),
                                &owner, kId));
        ASSERT_TRUE(button.SubclassDlgItem(kId, &owner));
    }
    void Paint() {
        button.Invalidate();
        button.UpdateWindow();
    }
    UINT RegisterIcon(UINT id) {
        RegisterIconFile(id, CString::FromUtf8(dir / "icon.bmp"));
        return id;
    }
    COLORREF At(int x, int y) { return button.GetRetainedPixel(x, y); }
};

TEST_F(ButtonSTTest, ColourSlotsZeroToFiveOnly) {
    Make();
    for (BYTE i = 0; i < 6; ++i) EXPECT_EQ(button.GetColor(i), i % 2 ? GetSysColor(COLOR_BTNTEXT) : face);
    for (BYTE i = 0; i < 6; ++i) EXPECT_EQ(button.SetColor(i, 0x10101 * (i + 1)), 0);
    EXPECT_EQ(button.SetColor(6, 0x123456), 3);
    EXPECT_EQ(button.SetColor(255, 0x123456), 3);
    for (BYTE i = 0; i < 6; ++i) EXPECT_EQ(button.GetColor(i), 0x10101u * (i + 1));
}

TEST_F(ButtonSTTest, TakingOverATemplateButtonMakesItOwnerDrawn) {
    struct Case {
        DWORD type;
        int checkBox, isDefault;
        UINT dlgCode;
    } cases[] = {
        {BS_PUSHBUTTON, 0, 0, DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, 0, 1, DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, 1, 0, DLGC_UNDEFPUSHBUTTON},
    };
    for (const Case& c : cases) {
        CButtonST b;
        CButton item;
        ASSERT_TRUE(item.Create(u"x", WS_CHILD | WS_VISIBLE | c.type, CRect(0, 0, 40, 20), &owner, 77));
        ASSERT_TRUE(b.SubclassDlgItem(77, &owner));
        EXPECT_EQ(b.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW) << c.type;
        EXPECT_EQ(b.m_checkBox, c.checkBox) << c.type;
        EXPECT_EQ(b.m_default, c.isDefault) << c.type;
        EXPECT_EQ(b.SendMessage(WM_GETDLGCODE) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON), c.dlgCode)
            << c.type;
        b.DestroyWindow();
    }
}

TEST_F(ButtonSTTest, SetStyleMovesTheDefaultFlagAndStaysOwnerDrawn) {
    Make();
    button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(button.m_default, 1);
    EXPECT_EQ(button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(button.m_default, 0);
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
}

TEST_F(ButtonSTTest, IconSetsTheLayoutAndShowsInEveryStateWithoutANormalOne) {
    Make(BS_PUSHBUTTON, u"");
    EXPECT_EQ(button.m_align, 0);
    ASSERT_EQ(button.SetIcon(static_cast<int>(RegisterIcon(139)), 0), 0);
    EXPECT_EQ(button.m_align, 1);
    EXPECT_EQ(button.m_icons[0].width, 4u);  // twice the hot spot
    EXPECT_EQ(button.m_icons[0].height, 4u);
    EXPECT_EQ(button.m_icons[1].icon, nullptr);
    // No caption: the icon is centred; the same picture hovered or not.
    Paint();
    const int x = (80 - 4) / 2, y = (60 - 4) / 2;
    EXPECT_EQ(At(x, y), RGB(200, 100, 50));
    EXPECT_EQ(At(x, y + 1), 0u);
    button.m_mouseOver = 1;
    Paint();
    EXPECT_EQ(At(x, y), RGB(200, 100, 50));
    // Each button holds a copy: freeing one leaves the shared resource intact.
    {
        CButtonST other;
        other.Create(u"", WS_CHILD | WS_VISIBLE, CRect(100, 10, 140, 50), &owner, 99);
        ASSERT_EQ(other.SetIcon(139, 0), 0);
    }
    ASSERT_EQ(button.SetIcon(139, 0), 0);
    EXPECT_EQ(button.SetIcon(4242, 0), 1);  // no such icon
    EXPECT_EQ(button.m_icons[0].icon, nullptr);
}

TEST_F(ButtonSTTest, GreyCopyKeepsBlackAndGreysTheRest) {
    Make(BS_PUSHBUTTON, u"");
    ASSERT_EQ(button.SetIcon(static_cast<int>(RegisterIcon(140)), CButtonST::kAutoGray), 0);
    ASSERT_NE(button.m_icons[1].icon, nullptr);
    Paint();
    const int x = 38, y = 28;
    struct Row {
        int dy;
        COLORREF grey;
    } rows[] = {
        {0, RGB(124, 124, 124)},  // 0.299*200 + 0.587*100 + 0.114*50 = 124.2
        {1, RGB(0, 0, 0)},
        {2, RGB(18, 18, 18)},  // 2.99 + 11.74 + 3.42
        {3, RGB(89, 89, 89)},  // 75.136 + 14.592
    };
    for (const Row& r : rows) EXPECT_EQ(At(x, y + r.dy), r.grey) << r.dy;
    button.m_mouseOver = 1;  // the hover icon is the coloured one
    Paint();
    EXPECT_EQ(At(x, y), RGB(200, 100, 50));
}

TEST_F(ButtonSTTest, FlatButtonShowsABorderOnlyWhileHoveredOrPressed) {
    Make();
    button.SetFocus();
    Paint();
    EXPECT_EQ(At(0, 0), face);  // no border and no focus rectangle
    EXPECT_EQ(At(79, 59), face);
    EXPECT_EQ(At(3, 30), face);
    ui_test::move(&button, 40, 30);
    EXPECT_EQ(button.m_mouseOver, 1);
    Paint();
    EXPECT_EQ(At(0, 0), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(At(79, 59), GetSysColor(COLOR_BTNSHADOW));
    ui_test::press(&button, 40, 30);
    Paint();
    EXPECT_EQ(At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(79, 59), GetSysColor(COLOR_3DHIGHLIGHT));
    ui_test::release(&button, 40, 30);
    ui_test::leave(&button);
    EXPECT_EQ(button.m_mouseOver, 0);
    Paint();
    EXPECT_EQ(At(0, 0), face);
}

TEST_F(ButtonSTTest, HoverDoesNotStartWithTheButtonHeldAndEndsWhenFocusGoes) {
    Make();
    ui_test::move(&button, 40, 30, true);
    EXPECT_EQ(button.m_mouseOver, 0);
    ui_test::move(&button, 40, 30);
    EXPECT_EQ(button.m_mouseOver, 1);
    ui_test::move(&button, 41, 31, true);  // once hovered, holding the button keeps it
    EXPECT_EQ(button.m_mouseOver, 1);
    struct Ender {
        UINT message;
        WPARAM wParam;
    } enders[] = {{WM_KILLFOCUS, 0}, {WM_CANCELMODE, 0}, {WM_ACTIVATE, WA_INACTIVE}, {WM_MOUSELEAVE, 0}};
    for (const Ender& e : enders) {
        button.m_mouseOver = 1;
        button.SendMessage(e.message, e.wParam, 0);
        EXPECT_EQ(button.m_mouseOver, 0) << e.message;
    }
    // Under the capture of a press, a move off the button ends the hover.
    ui_test::move(&button, 40, 30);
    ui_test::press(&button, 40, 30);
    ui_test::move(&button, 200, 150, true);
    EXPECT_EQ(button.m_mouseOver, 0);
    ui_test::release(&button, 200, 150);
    EXPECT_TRUE(owner.commands.empty());
}

TEST_F(ButtonSTTest, EveryPressOfADoubleClickIsAClick) {
    Make();
    ui_test::click(&button, 40, 30);
    ui_test::double_press(&button, 40, 30);
    ui_test::release(&button, 40, 30);
    EXPECT_EQ(owner.commands,
              (std::vector<WPARAM>{MAKEWPARAM(kId, BN_CLICKED), MAKEWPARAM(kId, BN_CLICKED)}));
    EXPECT_EQ(CWnd::GetFocus(), &button);
}

TEST_F(ButtonSTTest, CheckBoxModeFlipsOnClickAndAnswersTheCheckMessages) {
    Make(BS_AUTOCHECKBOX);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), 0);
    ui_test::click(&button, 40, 30);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), 1);
    Paint();
    EXPECT_EQ(At(0, 0), GetSysColor(COLOR_BTNSHADOW));  // a checked box looks pressed
    ui_test::click(&button, 40, 30);
    EXPECT_EQ(button.GetCheck(), 0);
    EXPECT_EQ(owner.commands.size(), 2u);
    for (WPARAM w : {WPARAM(1), WPARAM(2)}) {
        button.SendMessage(BM_SETCHECK, 0, 0);
        button.SendMessage(BM_SETCHECK, w, 0);
        EXPECT_EQ(button.GetCheck(), 1) << w;
    }
    button.SendMessage(BM_SETCHECK, 7, 0);
    EXPECT_EQ(button.GetCheck(), 0);
    // A push button keeps no check state.
    CButtonST push;
    push.Create(u"p", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(100, 10, 140, 50), &owner, 98);
    push.SendMessage(BM_SETCHECK, 1, 0);
    EXPECT_EQ(push.GetCheck(), 0);
}

TEST_F(ButtonSTTest, CaptionUsesTheSlotColoursAndTheDisabledLookEmbosses) {
    Make(BS_PUSHBUTTON, u"导出导出");
    button.SetFont(&GetResGroup().m_fontNormal, TRUE);
    for (BYTE i : {1, 3, 5}) button.SetColor(i, text);
    ASSERT_EQ(button.SetIcon(static_cast<int>(RegisterIcon(141)), 0), 0);
    auto count = [&](COLORREF c, const CRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += At(x, y) == c;
        return n;
    };
    const CRect captionArea(2, 8, 78, 58), iconArea(38, 3, 42, 7);
    Paint();
    EXPECT_EQ(At(38, 3), RGB(200, 100, 50));  // icon at the top, centred
    auto near = [&](COLORREF c, int tolerance) {
        int n = 0;
        for (int y = captionArea.top; y < captionArea.bottom; ++y)
            for (int x = captionArea.left; x < captionArea.right; ++x) {
                const COLORREF p = At(x, y);
                n += std::abs(GetRValue(p) - GetRValue(c)) + std::abs(GetGValue(p) - GetGValue(c)) +
                         std::abs(GetBValue(p) - GetBValue(c)) <
                     tolerance;
            }
        return n;
    };
    EXPECT_GT(near(text, 90), 5);
    EXPECT_EQ(count(GetSysColor(COLOR_3DSHADOW), iconArea), 0);
    button.EnableWindow(FALSE);
    Paint();
    EXPECT_EQ(near(text, 90), 0);
    EXPECT_GT(near(GetSysColor(COLOR_3DSHADOW), 40), 5);
    // The icon's shape in shadow, its highlight one pixel lower right.
    EXPECT_EQ(count(GetSysColor(COLOR_3DSHADOW), iconArea), 16);
    EXPECT_EQ(At(42, 7), GetSysColor(COLOR_3DHIGHLIGHT));
}

TEST_F(ButtonSTTest, DisablingHandsOnTheFocusOnlyWhenTheButtonHoldsIt) {
    Make();
    CEdit after;  // the button's next tab item; owner.edit comes before it
    after.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(200, 40, 300, 60), &owner, 1006);
    owner.edit.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &owner.edit);
    button.EnableWindow(FALSE);
    EXPECT_EQ(CWnd::GetFocus(), &owner.edit);  // typing there goes on undisturbed
    button.EnableWindow(TRUE);
    button.SetFocus();
    button.EnableWindow(FALSE);
    EXPECT_EQ(CWnd::GetFocus(), &after);
    // Without another tab item the parent takes it.
    owner.edit.DestroyWindow();
    after.DestroyWindow();
    button.EnableWindow(TRUE);
    button.SetFocus();
    button.EnableWindow(FALSE);
    EXPECT_EQ(CWnd::GetFocus(), &owner);
}

TEST_F(ButtonSTTest, UnfilledMenuLeavesMenuMessagesToTheDefault) {
    Make();
    EXPECT_FALSE(BCMenu::IsMenu(&button.m_menu));
    MEASUREITEMSTRUCT mis;
    EXPECT_EQ(button.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis)), 0);
    EXPECT_EQ(button.SendMessage(WM_MENUCHAR, 'A', reinterpret_cast<LPARAM>(button.m_menu.GetSafeHmenu())),
              0);
    ui_test::click(&button, 40, 30);
    EXPECT_EQ(owner.commands.size(), 1u);  // no menu shown, the click reported
}

}  // namespace
