// The owner-drawn menu: version classes, the classic-theme name, colour lightening, own-menu
// checks, keyboard shortcuts and item measuring.

#include <gtest/gtest.h>

#include "controls/bc_menu.h"

namespace {

TEST(BCMenu, VersionClassesFollowTheSystemTable) {
    struct Case {
        bool nt;
        int major, minor, expected;
    } cases[] = {
        {false, 3, 95, 0}, {false, 4, 0, 2}, {false, 4, 10, 3}, {false, 4, 90, 4}, {true, 4, 0, 5},
        {true, 5, 0, 6},   {true, 5, 1, 7},  {true, 5, 2, 1},   {true, 6, 1, 1},   {true, 3, 51, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BCMenu::VersionClass(c.nt, c.major, c.minor), c.expected) << c.major;
    // This platform is no XP: the classic look.
    EXPECT_EQ(BCMenu::s_versionClass, 1);
    EXPECT_FALSE(BCMenu::IsXPLook());
}

TEST(BCMenu, ClassicThemeIsRecognisedByTheEndOfItsPathWithoutCase) {
    struct Case {
        const char16_t* value;
        bool classic;
    } cases[] = {
        {u"C:\\WINDOWS\\Resources\\Themes\\Windows Classic.theme", true},
        {u"windows classic.THEME", true},
        {u"C:\\Themes\\Luna.theme", false},
        {u"Windows Classic.theme.bak", false},
        {u"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BCMenu::IsClassicThemeName(CString(c.value)), c.classic);
}

TEST(BCMenu, LighteningMovesEachChannelTowardsWhite) {
    struct Case {
        COLORREF colour;
        double factor;
        COLORREF expected;
    } cases[] = {
        {RGB(0, 0, 0), 0.6, RGB(153, 153, 153)},
        {RGB(100, 200, 0), 0.85, RGB(232, 247, 217)},  // 231.75, 246.75, 216.75 rounded
        {RGB(0, 10, 255), 0.3, RGB(77, 84, 255)},      // 76.5 rounds up, 83.5 too
        {RGB(12, 34, 56), 1.0, RGB(255, 255, 255)},
        {RGB(12, 34, 56), 0.0, RGB(12, 34, 56)},
        {RGB(12, 34, 56), 1.5, RGB(12, 34, 56)},
        {RGB(12, 34, 56), -0.2, RGB(12, 34, 56)},
    };
    for (const Case& c : cases) EXPECT_EQ(BCMenu::LightenColor(c.colour, c.factor), c.expected) << c.factor;
}

TEST(BCMenu, OnlyMenusItMadeAreItsOwn) {
    BCMenu empty;
    EXPECT_FALSE(BCMenu::IsMenu(&empty));
    EXPECT_FALSE(BCMenu::IsMenu(static_cast<HMENU>(nullptr)));
    CMenu plain;
    plain.CreatePopupMenu();
    EXPECT_FALSE(BCMenu::IsMenu(&plain));

    const std::vector<MenuTemplateItem> file = {
        {CString(u"&Open"), 11, 0, {}}, {CString(), 0, 0, {}}, {CString(u"E&xit"), 12, 0, {}}};
    RegisterMenuTemplate(9001, {{CString(u"&File"), 0, 0, file}, {CString(u"&Help"), 13, 0, {}}});
    HMENU root = nullptr, sub = nullptr;
    {
        BCMenu menu;
        ASSERT_TRUE(menu.LoadMenu(9001));
        root = menu.GetSafeHmenu();
        sub = menu.GetSubMenu(0)->GetSafeHmenu();
        EXPECT_TRUE(BCMenu::IsMenu(root));
        EXPECT_TRUE(BCMenu::IsMenu(sub));
        EXPECT_TRUE(menu.GetSubMenu(0)->Items()[0].flags & MF_OWNERDRAW);
        EXPECT_TRUE(menu.Items()[1].flags & MF_OWNERDRAW);
        EXPECT_EQ(menu.m_menuData.size(), 5u);
        EXPECT_FALSE(menu.LoadMenu(9002));  // no such template: nothing left of the old menu
        EXPECT_FALSE(BCMenu::IsMenu(root));
        ASSERT_TRUE(menu.LoadMenu(9001));
        root = menu.GetSafeHmenu();
        sub = menu.GetSubMenu(0)->GetSafeHmenu();
    }
    EXPECT_FALSE(BCMenu::IsMenu(root));
    EXPECT_FALSE(BCMenu::IsMenu(sub));
}

TEST(BCMenu, ShortcutIsTheFirstItemWithAmpersandAndTheKey) {
    BCMenu menu;
    menu.AppendODMenu(u"&Open", MF_STRING, 1);
    menu.AppendODMenu(u"Save &as", MF_STRING, 2);
    menu.AppendODMenu(u"E&xit", MF_STRING, 3);
    menu.AppendODMenu(u"&A second", MF_STRING, 4);
    EXPECT_TRUE(BCMenu::IsMenu(&menu));
    struct Case {
        UINT ch;
        LRESULT expected;
    } cases[] = {
        {'o', MAKELPARAM(0, MNC_EXECUTE)},
        {'A', MAKELPARAM(1, MNC_EXECUTE)},
        {'x', MAKELPARAM(2, MNC_EXECUTE)},
        {'z', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menu.FindKeyboardShortcut(c.ch, MF_POPUP, &menu), c.expected) << c.ch;
}

TEST(BCMenu, SeparatorsAndTextItemsAreMeasured) {
    BCMenu menu;
    menu.AppendODMenu(nullptr, MF_SEPARATOR);
    menu.AppendODMenu(u"Export", MF_STRING, 7);
    menu.AppendODMenu(u"Export records", MF_STRING, 8);
    MEASUREITEMSTRUCT separator, shortText, longText;
    separator.itemData = reinterpret_cast<uintptr_t>(menu.m_menuData[0].get());
    shortText.itemData = reinterpret_cast<uintptr_t>(menu.m_menuData[1].get());
    longText.itemData = reinterpret_cast<uintptr_t>(menu.m_menuData[2].get());
    menu.MeasureItem(&separator);
    menu.MeasureItem(&shortText);
    menu.MeasureItem(&longText);
    // Classic look: half the menu height or half of the image height and gap, the larger.
    EXPECT_EQ(separator.itemHeight,
              static_cast<UINT>(std::max(GetSystemMetrics(SM_CYMENU) / 2, (15 + 4) / 2)));
    EXPECT_GT(shortText.itemWidth, 16u + 4u);
    EXPECT_GT(longText.itemWidth, shortText.itemWidth);
}

}  // namespace
