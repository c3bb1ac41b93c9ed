// The real main window driven by keys only: the rename in its contact tree and the walk of its
// menu bar.
#include "pellith_app_fixture.h"

#include "controls/edit_q.h"
#include "platform/ui/testing.h"
#include "resources/dialogs/about_dialog_ids.h"
#include "resources/dialogs/main_dialog_ids.h"

namespace {
using namespace pellith_test;

void Press(CWnd* target, unsigned vk) {
    ui_test::key(target, vk, true);
    ui_test::key(target, vk, false);
    PumpPendingMessages();
}

class MainWindowKeysTest : public PellithAppTest {};

// Enter keeps what was typed, Esc the old name; neither reaches the window as its OK or Cancel
// (the window's Cancel would hide it to the tray).
TEST_F(MainWindowKeysTest, EnterAndEscEndTheRenameInTheContactTree) {
    REQUIRE_PRIVATE_NETNS();
    struct Case {
        const char* name;
        unsigned key;
        const char16_t* expected;
    };
    const Case cases[] = {
        {"Enter keeps the typed name", VK_RETURN, u"Friends"},
        {"Esc keeps the old name", VK_ESCAPE, u"Group"},
    };
    whileOpen_ = [&](CPellithDlg& dlg) {
        dlg.ShowWindow(SW_SHOW);
        ui_test::activate(&dlg);
        PumpPendingMessages();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CListTreeBox& tree = dlg.m_tree;
            CTreeBasicObject* group = tree.InsertItem(nullptr, CString(u"Group"), 0, 0);
            tree.RecalcLayout(FALSE);
            tree.RedrawWindow();  // the editor opens over the name where it was drawn
            tree.BeginEdit(group);
            CEditQ* edit = tree.GetEditor();
            ASSERT_NE(edit, nullptr);
            edit->SetWindowText(u"");
            ui_test::type_text(edit, CString(u"Friends"));
            Press(edit, c.key);
            EXPECT_EQ(tree.GetEditor(), nullptr) << "the key ended the rename";
            EXPECT_EQ(group->m_strName, CString(c.expected));
            EXPECT_TRUE(dlg.IsWindowVisible()) << "the window did not take the key as its Cancel";
            EXPECT_EQ(CWnd::GetFocus(), &tree) << "the keys go on in the tree";
            tree.DeleteAllItems();
        }
    };
    ASSERT_FALSE(Start());
}

}  // namespace

namespace {

CString MenuItemText(CPellithDlg& dlg, int entry, int position) {
    CString text;
    if (position >= 0) dlg.m_mainMenu.GetSubMenu(entry)->GetMenuString(position, text, MF_BYPOSITION);
    return text;
}

// One walk of the bar by keys, each step with where it must stand; it ends on About, which runs.
TEST_F(MainWindowKeysTest, TheMenuBarIsWalkedByKeys) {
    REQUIRE_PRIVATE_NETNS();
    using namespace MainDialogIds;
    struct Step {
        const char* what;
        unsigned key;
        int selected;  // -1: the bar is left
        bool open;
        int item;  // position of the highlighted item in the open drop-down
    };
    const Step steps[] = {
        {"F10 selects the first entry", VK_F10, 0, false, -1},
        {"Down opens it on its first item", VK_DOWN, 0, true, 0},
        {"Down to the second item", VK_DOWN, 0, true, 1},
        {"Down to the third", VK_DOWN, 0, true, 2},
        {"Down skips the separator", VK_DOWN, 0, true, 4},
        {"Down skips the disabled item and the separator", VK_DOWN, 0, true, 7},
        {"Down round to the first item", VK_DOWN, 0, true, 0},
        {"Up round to the last", VK_UP, 0, true, 7},
        {"Right opens the second entry", VK_RIGHT, 1, true, 0},
        {"Right to the third, on the next row", VK_RIGHT, 2, true, 0},
        {"Right to the fourth", VK_RIGHT, 3, true, 0},
        {"Right to the last", VK_RIGHT, 4, true, 0},
        {"Right round to the first", VK_RIGHT, 0, true, 0},
        {"Left round to the last", VK_LEFT, 4, true, 0},
        {"Esc closes the drop-down, the entry stays selected", VK_ESCAPE, 4, false, -1},
        {"Left moves the selection alone", VK_LEFT, 3, false, -1},
        {"Esc leaves the bar", VK_ESCAPE, -1, false, -1},
        {"a lone Alt selects the first entry", VK_MENU, 0, false, -1},
        {"Enter opens it", VK_RETURN, 0, true, 0},
        {"Left to the last entry", VK_LEFT, 4, true, 0},
        {"Down to About", VK_DOWN, 4, true, 2},
        {"Enter runs it and leaves the bar", VK_RETURN, -1, false, -1},
    };
    std::vector<UINT> opened;
    otherDialog_ = [&](CDialog& dialog) { opened.push_back(dialog.m_nIDTemplate); };
    whileOpen_ = [&](CPellithDlg& dlg) {
        dlg.ShowWindow(SW_SHOW);
        ui_test::activate(&dlg);
        // The pointer (at the screen's origin) is not over the bar: the highlights are the keys' own.
        CRect place;
        dlg.GetWindowRect(&place);
        place.OffsetRect(200 - place.left, 200 - place.top);
        dlg.MoveWindow(&place);
        dlg.m_tree.SetFocus();
        PumpPendingMessages();
        EXPECT_GT(ui_test::menu_bar_walk(&dlg).rows, 1) << "the narrow window wraps its bar";
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            ui_test::stroke(s.key);
            const ui_test::MenuBarWalk walk = ui_test::menu_bar_walk(&dlg);
            EXPECT_EQ(walk.selected, s.selected);
            EXPECT_EQ(walk.open, s.open);
            if (s.open) {
                EXPECT_EQ(walk.item, MenuItemText(dlg, s.selected, s.item));
            }
            for (int entry = 0; entry < static_cast<int>(walk.pressed.size()); ++entry) {
                EXPECT_EQ(walk.pressed[entry], s.open && entry == s.selected) << "entry " << entry;
                EXPECT_EQ(walk.highlighted[entry], entry == s.selected) << "entry " << entry;
            }
            if (s.selected < 0) {
                EXPECT_EQ(CWnd::GetFocus(), &dlg.m_tree) << "the focus is back where it was";
            }
        }
        EXPECT_EQ(opened, std::vector<UINT>{UINT(AboutDialogIds::Template)});
    };
    ASSERT_FALSE(Start());
}

// The search box of the phone book hides when it loses the focus; a drop-down that opens over
// it must not take the focus away, so typing goes on in it once the bar is left.
TEST_F(MainWindowKeysTest, TheFocusedSearchBoxKeepsTheKeysAcrossAWalkOfTheBar) {
    REQUIRE_PRIVATE_NETNS();
    whileOpen_ = [&](CPellithDlg& dlg) {
        dlg.ShowWindow(SW_SHOW);
        ui_test::activate(&dlg);
        CEdit& search = dlg.m_btnPhoneBook.m_edit;
        const CPoint box = dlg.m_btnPhoneBook.m_rcEdit.CenterPoint();
        ui_test::press(&dlg.m_btnPhoneBook, box.x, box.y);  // opens the box, with the focus
        PumpPendingMessages();
        ASSERT_EQ(CWnd::GetFocus(), &search);
        ui_test::type_text(&search, CString(u"x"));
        for (unsigned key : {VK_F10, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE}) ui_test::stroke(key);
        EXPECT_TRUE(search.IsWindowVisible());
        EXPECT_EQ(CWnd::GetFocus(), &search);
        ui_test::type_text(CWnd::GetFocus(), CString(u"y"));
        CString text;
        search.GetWindowText(text);
        EXPECT_EQ(text, CString(u"xy"));
    };
    ASSERT_FALSE(Start());
}

}  // namespace
