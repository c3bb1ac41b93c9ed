// Dialog windows placed and sized by the program: the user cannot resize them, the program can,
// a template without a caption gives a window without a frame, dialog units follow the template
// font, closed combos are one line high, statics wrap, and dialogs open on the screen.

#include <gtest/gtest.h>

#include "../base/temp_dir.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testing.h"

namespace {

constexpr UINT kCaptioned = 920;
constexpr UINT kBare = 921;

void RegisterTemplates() {
    DialogTemplate captioned;
    captioned.id = kCaptioned;
    captioned.caption = CString(u"captioned");
    captioned.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    captioned.cx = 100;
    captioned.cy = 50;
    RegisterDialogTemplate(captioned);
    DialogTemplate bare = captioned;
    bare.id = kBare;
    bare.style = WS_POPUP;
    RegisterDialogTemplate(bare);
}

// The sizes given are the window's, frame included, as GetWindowRect gives them back: a dialog
// moved to its own rectangle (as one that remembers its place is) keeps its size.
TEST(DialogGeometry, MoveWindowAndSetWindowPosResizeADialog) {
    RegisterTemplates();
    for (UINT id : {kCaptioned, kBare}) {
        SCOPED_TRACE(id);
        CDialog dialog;
        ASSERT_TRUE(dialog.Create(id, nullptr));
        CRect window, client, before;
        dialog.MoveWindow(CRect(300, 200, 500, 310));
        dialog.GetWindowRect(&window);
        EXPECT_EQ(window, CRect(300, 200, 500, 310));
        dialog.SetWindowPos(nullptr, 10, 10, 150, 60, SWP_NOZORDER | SWP_NOACTIVATE);
        dialog.GetWindowRect(&window);
        EXPECT_EQ(window, CRect(10, 10, 160, 70));
        dialog.GetClientRect(&before);
        EXPECT_GT(before.Width(), 140);
        EXPECT_GT(before.Height(), 30);
        for (int again = 0; again < 3; ++again) {
            dialog.MoveWindow(&window);
            dialog.GetWindowRect(&window);
        }
        EXPECT_EQ(window, CRect(10, 10, 160, 70));
        dialog.GetClientRect(&client);
        EXPECT_EQ(client, before);
    }
}

TEST(DialogGeometry, ATemplateWithoutACaptionHasNoFrame) {
    RegisterTemplates();
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(kBare, nullptr));
    const CRect wanted(300, 200, 500, 310);
    dialog.MoveWindow(&wanted);
    dialog.ShowWindow(SW_SHOW);
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_EQ(window, wanted);
}

}  // namespace

namespace {

constexpr UINT kUnits9 = 922, kUnits18 = 923, kCombo = 924, kStatics = 925, kWide = 926;
constexpr int kComboId = 10, kBelowId = 11;
const CString kAlphabet(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

void RegisterLayoutTemplates() {
    for (auto [id, points] : {std::pair{kUnits9, 9}, std::pair{kUnits18, 18}}) {
        DialogTemplate t;
        t.id = id;
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 101;
        t.cy = 41;
        t.fontPoints = points;
        RegisterDialogTemplate(t);
    }
    DialogTemplate combo;
    combo.id = kCombo;
    combo.style = WS_POPUP | WS_CAPTION;
    combo.cx = 120;
    combo.cy = 100;
    // The combo's height is its dropped list's; the edit sits one row below its closed box.
    combo.items = {
        {ControlKind::ComboBox, kComboId, CString(), CBS_DROPDOWNLIST | WS_VISIBLE, 8, 8, 100, 80},
        {ControlKind::Edit, kBelowId, CString(), WS_BORDER | WS_VISIBLE, 8, 26, 100, 12},
    };
    RegisterDialogTemplate(combo);
    DialogTemplate statics;
    statics.id = kStatics;
    statics.style = WS_POPUP | WS_CAPTION;
    statics.cx = 200;
    statics.cy = 120;
    const UINT kinds[] = {SS_LEFT,           SS_CENTER, SS_RIGHT,
                          SS_LEFTNOWORDWRAP, SS_SIMPLE, SS_LEFT | SS_CENTERIMAGE};
    for (UINT i = 0; i < 6; ++i)
        statics.items.push_back({ControlKind::Static, 20 + i, CString(), kinds[i] | WS_VISIBLE, 4,
                                 static_cast<int>(4 + i * 18), 60, 16});
    RegisterDialogTemplate(statics);
    DialogTemplate wide;
    wide.id = kWide;
    wide.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
    wide.cx = 300;
    wide.cy = 60;
    RegisterDialogTemplate(wide);
}

// The base units as the dialog manager defines them, measured through the dialog's own font.
CSize MeasuredBaseUnits(CDialog& dialog) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(dialog.GetFont());
    const CSize letters = dc.GetTextExtent(kAlphabet);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    return CSize((letters.cx + 26) / 52, tm.tmHeight);
}

TEST(DialogGeometry, DialogUnitsComeFromTheTemplateFontsAverageWidthAndHeight) {
    RegisterLayoutTemplates();
    CSize small;
    for (UINT id : {kUnits9, kUnits18}) {
        SCOPED_TRACE(id);
        CDialog dialog;
        ASSERT_TRUE(dialog.Create(id, nullptr));
        ASSERT_NE(dialog.GetFont(), nullptr) << "the dialog carries its template's font";
        const CSize base = MeasuredBaseUnits(dialog);
        EXPECT_EQ(DialogBaseUnits(CString(u"宋体"), id == kUnits9 ? 9 : 18), base);
        CRect client;
        dialog.GetClientRect(&client);
        // Each edge rounded: 101 units across, 41 down.
        EXPECT_EQ(client.Width(), (101 * base.cx + 2) / 4);
        EXPECT_EQ(client.Height(), (41 * base.cy + 4) / 8);
        if (id == kUnits9) small = base;
    }
    EXPECT_GT(DialogBaseUnits(CString(u"宋体"), 18).cx, small.cx * 3 / 2) << "a larger font, larger units";
    // A Chinese template face is drawn by a face with full-width ideographs of two units' width.
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(kUnits9, nullptr));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(dialog.GetFont());
    EXPECT_EQ(dc.GetTextExtent(CString(u"中文")).cx, 4 * MeasuredBaseUnits(dialog).cx);
}

TEST(DialogGeometry, AClosedComboIsOneLineHighAndLeavesTheFieldBelowFree) {
    RegisterLayoutTemplates();
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(kCombo, nullptr));
    CRect combo, below;
    dialog.GetDlgItem(kComboId)->GetWindowRect(&combo);
    dialog.GetDlgItem(kBelowId)->GetWindowRect(&below);
    const CRect template80 = MapDialogUnits(*FindDialogTemplate(kCombo), 8, 8, 100, 80);
    EXPECT_LT(combo.Height(), template80.Height() / 3);
    EXPECT_GE(combo.Height(), MeasuredBaseUnits(dialog).cy) << "room for one line of text";
    EXPECT_LE(combo.bottom, below.top) << "the closed box does not cover the edit under it";
    EXPECT_EQ(combo.Width(), template80.Width());
}

TEST(DialogGeometry, StaticsWrapUnlessTheirStyleSaysNot) {
    RegisterLayoutTemplates();
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(kStatics, nullptr));
    const bool wraps[] = {true, true, true, false, false, false};
    for (int i = 0; i < 6; ++i) {
        CWnd* text = dialog.GetDlgItem(20 + i);
        text->SetWindowText(u"a text of many words that is much longer than one line of its static");
        EXPECT_EQ(ui_test::wraps_text(text), wraps[i]) << i;
    }
    // A wrapped text takes several lines inside its own width.
    CWnd* left = dialog.GetDlgItem(20);
    CRect r;
    left->GetWindowRect(&r);
    const CSize room = ui_test::text_room(left);
    EXPECT_LE(room.cx, r.Width());
    EXPECT_GE(room.cy, 2 * MeasuredBaseUnits(dialog).cy);
}

TEST(DialogGeometry, AnIconStaticShowsItsIconResource) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // A red 32 x 32 picture as the icon file of resource 950.
    CWnd painter;
    ASSERT_TRUE(painter.Create(nullptr, u"icon", WS_POPUP, CRect(0, 0, 32, 32), nullptr, 0));
    {
        CClientDC dc(&painter);
        dc.FillSolidRect(CRect(0, 0, 32, 32), 0x0000ff);
    }
    const CString file = CString::FromUtf8(dir.path() + "/icon950.png");
    ASSERT_TRUE(painter.SaveRetainedImage(file));
    RegisterIconFile(950, file);
    DialogTemplate t;
    t.id = 927;
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 60;
    t.cy = 40;
    t.items = {{ControlKind::Static, 30, CString(u"#950"), SS_ICON | WS_VISIBLE, 4, 4, 21, 20},
               {ControlKind::Static, 31, CString(u"#951"), SS_ICON | WS_VISIBLE, 30, 4, 21, 20}};
    RegisterDialogTemplate(t);
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(927, nullptr));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(dialog.GetDlgItem(30)->GetRetainedPixel(10, 10), 0x0000ffu);
    EXPECT_NE(dialog.GetDlgItem(31)->GetRetainedPixel(10, 10), 0x0000ffu) << "a missing icon shows nothing";
}

TEST(DialogPlacement, ADialogOpensCentredOnItsOwnerAndWhollyOnItsScreen) {
    RegisterLayoutTemplates();
    CRect work;
    GetWorkArea(&work);
    struct Case {
        const char* name;
        CRect owner;
        bool ownerShown;
    } cases[] = {
        {"owner in the middle", CRect(work.left + 200, work.top + 200, work.left + 700, work.top + 500),
         true},
        {"narrow owner at the left edge", CRect(work.left, work.top, work.left + 240, work.top + 640), true},
        {"owner at the bottom right", CRect(work.right - 240, work.bottom - 100, work.right, work.bottom),
         true},
        {"hidden owner", CRect(work.left, work.top, work.left + 240, work.top + 640), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd owner;
        ASSERT_TRUE(owner.Create(nullptr, u"owner", WS_OVERLAPPEDWINDOW, c.owner, nullptr, 0));
        if (c.ownerShown) owner.ShowWindow(SW_SHOW);
        owner.MoveWindow(&c.owner);
        CDialog dialog;
        ASSERT_TRUE(dialog.Create(kWide, &owner));
        dialog.ShowWindow(SW_SHOW);
        CRect r, o;
        dialog.GetWindowRect(&r);
        owner.GetWindowRect(&o);
        EXPECT_GE(r.left, work.left);
        EXPECT_GE(r.top, work.top);
        EXPECT_LE(r.right, work.right);
        EXPECT_LE(r.bottom, work.bottom);
        // Centred when that fits: on the shown owner, else on the work area.
        const CRect centre = c.ownerShown ? o : work;
        if (c.name == std::string("owner in the middle") || !c.ownerShown) {
            EXPECT_LE(std::abs((r.left + r.right) - (centre.left + centre.right)), 2);
        }
    }
}

TEST(DialogPlacement, AFramedWindowMovedOffTheScreenComesBackWhenShownAFramelessOneStays) {
    RegisterTemplates();
    CRect work;
    GetWorkArea(&work);
    for (UINT id : {kCaptioned, kBare}) {
        SCOPED_TRACE(id);
        CDialog dialog;
        ASSERT_TRUE(dialog.Create(id, nullptr));
        dialog.MoveWindow(work.left - 87, work.bottom - 20, 200, 110);
        dialog.ShowWindow(SW_SHOW);
        CRect r;
        dialog.GetWindowRect(&r);
        if (id == kCaptioned) {
            // Where the frame is not known yet (X11 before the window manager framed it) the
            // window keeps room for one.
            EXPECT_GE(r.left, work.left);
            EXPECT_LE(r.left, work.left + 8);
            EXPECT_LE(r.bottom, work.bottom);
        } else {
            // The caller pop-up starts below the screen edge and slides up.
            EXPECT_EQ(r.left, work.left - 87);
            EXPECT_EQ(r.top, work.bottom - 20);
        }
    }
}

}  // namespace
