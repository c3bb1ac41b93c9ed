// The real main window driven by keys only: the rename in its contact tree and the walk of its
// menu bar.
#include "pellith_app_fixture.h"

#include "controls/edit_q.h"
#include "platform/ui/testing.h"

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
