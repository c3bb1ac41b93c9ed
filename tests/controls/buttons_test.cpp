// Radio and pane-header buttons: group messages, press and release, the search box's calls,
// the search part's layout, and what they draw.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <vector>

#include "../platform/base/temp_dir.h"
#include "controls/contact_search.h"
#include "controls/custom_button.h"
#include "controls/radio_button.h"
#include "controls/res_group.h"
#include "platform/ui/app.h"
#include "platform/ui/testing.h"
#include "store/config.h"
#include "store/language.h"

namespace {

// The main window's part the buttons talk to: their messages and the contact search.
class MainWindow : public CWnd, public CContactSearch {
  public:
    struct Got {
        UINT message;
        WPARAM wParam;
    };
    struct Find {
        CString name;
        int next;
        bool operator==(const Find& o) const { return name == o.name && next == o.next; }
    };
    std::vector<Got> got;
    std::vector<Find> finds;
    MainWindow() { Create(nullptr, u"main", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_APP) got.push_back({message, wParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void FindContact(const CString& name, int next) override { finds.push_back({name, next}); }
};

std::ostream& operator<<(std::ostream& os, const MainWindow::Find& f) {
    return os << f.name.ToUtf8() << "/" << f.next;
}

// ---- radio button

class RadioTest : public ::testing::Test {
  protected:
    MainWindow main;
    CRadioButton radio;
    void SetUp() override {
        ASSERT_TRUE(
            radio.Create(nullptr, u"今天", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &main, 0x10013));
        radio.UpdateWindow();
    }
    COLORREF Dot() const { return radio.GetRetainedPixel(8, 8); }
};

TEST_F(RadioTest, PressOnAnUncheckedButtonTellsTheParentOnce) {
    const COLORREF unchecked = Dot();
    ui_test::click(&radio, 50, 8);
    ASSERT_EQ(main.got.size(), 1u);
    EXPECT_EQ(main.got[0].message, 0x83EBu);
    EXPECT_EQ(main.got[0].wParam, 0x10013u);
    EXPECT_EQ(radio.GetCheck(), 1);
    EXPECT_NE(Dot(), unchecked);  // drawn at once
    ui_test::click(&radio, 50, 8);
    EXPECT_EQ(main.got.size(), 1u);
    EXPECT_EQ(radio.GetCheck(), 1);
    // Only the owner clears it.
    radio.SetCheck(0);
    EXPECT_EQ(radio.GetCheck(), 0);
    EXPECT_EQ(Dot(), unchecked);
}

TEST_F(RadioTest, DrawsTheMarkAtTheCornerAndTheTextBesideIt) {
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    EXPECT_EQ(radio.GetRetainedPixel(0, 0), face);  // the bitmap's key corner shows the face
    EXPECT_EQ(radio.GetRetainedPixel(99, 19), face);
    int ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 60; ++x) ink += radio.GetRetainedPixel(x, y) != face;
    EXPECT_GT(ink, 10);
    for (int y = 0; y < 20; ++y) EXPECT_EQ(radio.GetRetainedPixel(18, y), face) << y;
}

// ---- pane header

class HeaderTest : public ::testing::Test {
  protected:
    TempDir dir;
    CWinApp app;
    MainWindow main;
    CCustomButton button;
    const CString phoneBook{u"电话簿"};
    int savedLanguage = 0;

    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        setenv("PELLITH_DATA_DIR", dir.path().c_str(), 1);
        std::filesystem::create_directories(dir / "language");
        WriteLanguage("<UserDlg0><Item id=\"1\" name=\"电话簿\"/><Item id=\"2\" name=\"设置\"/></UserDlg0>");
        savedLanguage = m_Config.m_language;
        m_Config.m_language = kLangChinese;
        app.m_pMainWnd = &main;
    }
    void TearDown() override {
        WriteLanguage("");
        m_Config.m_language = savedLanguage;
        unsetenv("PELLITH_DATA_DIR");
    }
    void WriteLanguage(const std::string& dialogs) {
        std::ofstream(dir / "language/t.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Quillet><Native-Langue><Dialog>" << dialogs
            << "</Dialog></Native-Langue></Quillet>\n";
        ASSERT_EQ(g_LanguageFile.Load("language/t.xml"), 0);
    }
    void Make(const CString& caption, int width = 300) {
        ASSERT_TRUE(button.Create(nullptr, caption.GetString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 26),
                                  &main, 0x10005));
        button.UpdateWindow();
    }
    CPoint InBox() const { return button.m_rcEdit.CenterPoint(); }
};

TEST_F(HeaderTest, SearchPartIsLaidOutForTheLanguageOnlyUnderUiTextOne) {
    CResGroup& skin = GetResGroup();
    const int savedWidth = skin.m_sampleWidth;
    skin.m_sampleWidth = 25;  // odd, so the order of the integer divisions shows
    struct Case {
        int language;
        CRect icon, box;
    } cases[] = {
        {kLangChinese, {87, 2, 140, 24}, {150, 2, 298, 24}},
        {kLangChineseTraditional, {87, 2, 140, 24}, {150, 2, 298, 24}},
        {kLangEnglish, {112, 2, 186, 24}, {186, 2, 298, 24}},
        {kLangTurkish, {112, 2, 186, 24}, {186, 2, 298, 24}},
    };
    Make(phoneBook);
    for (const Case& c : cases) {
        m_Config.m_language = c.language;
        button.RecalcLayout();
        EXPECT_EQ(button.m_rcSearchIcon, c.icon) << c.language;
        EXPECT_EQ(button.m_rcEdit, c.box) << c.language;
    }
    // A language switch that changes the caption takes the search part away, and back.
    button.SetWindowText(u"Settings");
    button.RecalcLayout();
    EXPECT_TRUE(button.m_rcEdit.IsRectNull());
    EXPECT_TRUE(button.m_rcSearchIcon.IsRectNull());
    WriteLanguage("<UserDlg0><Item id=\"1\" name=\"Settings\"/></UserDlg0>");
    button.RecalcLayout();
    EXPECT_EQ(button.m_rcEdit, CRect(186, 2, 298, 24));
    // Resizing lays it out again.
    button.MoveWindow(0, 0, 400, 26);
    EXPECT_EQ(button.m_rcEdit, CRect(186, 2, 398, 24));
    skin.m_sampleWidth = savedWidth;
}

TEST_F(HeaderTest, BodyPressSendsOnlyWhenReleasedInside) {
    Make(phoneBook);
    const CResGroup& skin = GetResGroup();
    const CPoint body(10, 13);
    EXPECT_EQ(button.GetRetainedPixel(150, 1), skin.m_clrHeaderA);
    ui_test::press(&button, body.x, body.y);
    EXPECT_EQ(button.m_pressState, 1);
    EXPECT_EQ(CWnd::GetCapture(), &button);
    EXPECT_EQ(button.GetRetainedPixel(150, 1), skin.m_clrButton1);  // drawn at once
    ui_test::release(&button, 310, 40);                             // outside
    EXPECT_EQ(button.m_pressState, 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(button.GetRetainedPixel(150, 1), skin.m_clrHeaderA);
    EXPECT_TRUE(main.got.empty());
    ui_test::press(&button, body.x, body.y);
    ui_test::release(&button, body.x, body.y);
    ASSERT_EQ(main.got.size(), 1u);
    EXPECT_EQ(main.got[0].message, 0x83E9u);
    EXPECT_EQ(main.got[0].wParam, 0x10005u);
    // A release without a press of ours is not a click.
    ui_test::release(&button, body.x, body.y);
    EXPECT_EQ(main.got.size(), 1u);
    EXPECT_TRUE(main.finds.empty());
}

TEST_F(HeaderTest, WithoutUiTextOneEveryPressIsABodyPress) {
    Make(CString(u"设置"));
    EXPECT_TRUE(button.m_rcEdit.IsRectNull());
    for (int x : {10, 120, 200, 290}) {
        ui_test::click(&button, x, 13);
        EXPECT_FALSE(button.m_edit.GetSafeHwnd());
    }
    EXPECT_EQ(main.got.size(), 4u);
    EXPECT_TRUE(main.finds.empty());
}

TEST_F(HeaderTest, TypingSearchesFromTheFirstAndEnterFindsTheNext) {
    Make(phoneBook);
    ui_test::click(&button, InBox().x, InBox().y);
    ASSERT_TRUE(button.m_edit.GetSafeHwnd());
    EXPECT_EQ(CWnd::GetFocus(), &button.m_edit);
    EXPECT_TRUE(main.finds.empty());
    ui_test::type_text(&button.m_edit, CString(u"张"));
    ui_test::type_text(&button.m_edit, CString(u"三"));
    button.OnKeyDown(VK_RETURN);
    using F = MainWindow::Find;
    EXPECT_EQ(main.finds,
              (std::vector<F>{{CString(u"张"), 0}, {CString(u"张三"), 0}, {CString(u"张三"), 1}}));
    // Leaving the box keeps the text, drawn by the button itself.
    main.SetFocus();
    EXPECT_FALSE(button.m_edit.GetSafeHwnd());
    EXPECT_EQ(button.m_strSearch, CString(u"张三"));
    // The search icon finds the next match with the kept text; other keys search nothing.
    ui_test::click(&button, button.m_rcSearchIcon.left + 2, 13);
    button.OnKeyDown('A');
    EXPECT_EQ(main.finds.size(), 4u);
    EXPECT_EQ(main.finds.back(), (F{CString(u"张三"), 1}));
    // Opening the box again shows the kept text, all of it selected.
    ui_test::click(&button, InBox().x, InBox().y);
    ASSERT_TRUE(button.m_edit.GetSafeHwnd());
    CString text;
    button.m_edit.GetWindowText(text);
    EXPECT_EQ(text, CString(u"张三"));
    int start = -1, end = -1;
    button.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
    // A body press closes the box and keeps what was typed.
    ui_test::type_text(&button.m_edit, CString(u"李"));
    ui_test::click(&button, 10, 13);
    EXPECT_FALSE(button.m_edit.GetSafeHwnd());
    EXPECT_EQ(button.m_strSearch, CString(u"李"));
}

TEST_F(HeaderTest, KeptSearchTextAndArrowAreDrawn) {
    Make(phoneBook);
    const CResGroup& skin = GetResGroup();
    const CRect box = button.m_rcEdit;
    EXPECT_EQ(button.GetRetainedPixel(box.left, box.top), skin.m_clrText);  // the box's frame
    EXPECT_EQ(button.GetRetainedPixel(box.right - 1, box.bottom - 1), skin.m_clrText);
    auto inkInBox = [&] {
        button.Invalidate();
        button.UpdateWindow();
        int n = 0;
        for (int y = box.top + 2; y < box.bottom - 2; ++y)
            for (int x = box.left + 2; x < box.right - 2; ++x) {
                const COLORREF p = button.GetRetainedPixel(x, y);
                n += GetBValue(p) < 200 && GetRValue(p) < 200;  // darker than the gradient
            }
        return n;
    };
    EXPECT_EQ(inkInBox(), 0);
    button.m_strSearch = CString(u"张三");
    EXPECT_GT(inkInBox(), 10);
    // The arrow flips at once.
    auto arrow = [&] {
        std::vector<COLORREF> px;
        for (int y = 1; y < 25; ++y)
            for (int x = 5; x < 21; ++x) px.push_back(button.GetRetainedPixel(x, y));
        return px;
    };
    const auto up = arrow();
    button.SetExpanded(0);
    EXPECT_NE(arrow(), up);
    button.SetExpanded(1);
    EXPECT_EQ(arrow(), up);
}

}  // namespace
