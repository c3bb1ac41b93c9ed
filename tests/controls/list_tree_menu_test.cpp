// The contact tree's context menus: what they show and what their commands do to the phone book
// (a real database file) and to the tree.

#include "tree_fixture.h"

#include "controls/edit_q.h"

namespace {

// Records the menu shown and picks a command.
struct MenuSpy {
    std::vector<CString> texts;         // item texts of the shown menu, sub-menus flattened
    std::vector<UINT> ids;              // their commands
    std::vector<CString> line1, line2;  // the two line sub-menus of a person menu
    std::vector<UINT> line1Ids, line2Ids;
    int shown = 0;
    explicit MenuSpy(UINT pick) {
        ui_hooks::set_menu_chooser([this, pick](const CMenu& menu, int, int) {
            // A shown menu runs its own message loop: what was posted before arrives now.
            PumpPendingMessages();
            ++shown;
            EXPECT_FALSE(ui_test::delivering_input()) << "the menu's loop runs inside the click";
            for (const CMenu::Item& item : menu.Items()) {
                texts.push_back(item.text);
                ids.push_back(item.id);
            }
            if (menu.Items().size() > 1 && menu.Items()[0].popup && menu.Items()[1].popup) {
                for (const CMenu::Item& i : menu.Items()[0].popup->Items()) {
                    line1.push_back(i.text);
                    line1Ids.push_back(i.id);
                }
                for (const CMenu::Item& i : menu.Items()[1].popup->Items()) {
                    line2.push_back(i.text);
                    line2Ids.push_back(i.id);
                }
            }
            return pick;
        });
    }
    ~MenuSpy() { ui_hooks::set_menu_chooser({}); }
};

}  // namespace

class TreeMenuTest : public TreeDbTest {
  protected:
    // Right press and release on the node's name.
    void RightClick(CListTreeBox& t, CTreeBasicObject* n) {
        const CPoint p = TextPoint(t, n);
        ui_test::press(&t, p.x, p.y, ui_test::Button::Right);
        ui_test::release(&t, p.x, p.y, ui_test::Button::Right);
        PumpPendingMessages();
    }
    CTreeBasicObject* Group(TreeOwner& o, int i) { return o.tree.GetChild(nullptr, i); }
};

TEST_F(TreeMenuTest, MenusShowForGroupsAndPersonsWithRecordsOnly) {
    TreeOwner owner;
    owner.Add(u"张三", u"客户");
    owner.Fill();
    CListTreeBox& t = owner.tree;
    CTreeBasicObject* file = t.InsertItem(nullptr, CString(u"rec.wav"), 2, 0);
    CTreeBasicObject* bare = t.InsertItem(nullptr, CString(u"孤"), 1, 0);
    t.RecalcLayout(FALSE);
    Paint(t);
    CTreeBasicObject* group = Group(owner, 0);
    CTreeBasicObject* person = group->m_children[0];

    struct Case {
        CTreeBasicObject* node;
        int shown;
    } cases[] = {{group, 1}, {person, 1}, {file, 0}, {bare, 0}};
    for (const Case& c : cases) {
        MenuSpy spy(0);
        RightClick(t, c.node);
        EXPECT_EQ(spy.shown, c.shown) << c.node->m_strName.ToUtf8();
        EXPECT_EQ(t.GetSelectedItem(), c.node) << "the right press selects";
    }
    {
        MenuSpy spy(0);
        RightClick(t, group);
        EXPECT_EQ(spy.texts, (std::vector<CString>{CString(u"Add Contact"), CString(u"Add Group"), CString(),
                                                   CString(u"Delete Group")}));
    }
    // Released over another node: no menu, and the capture is gone.
    MenuSpy spy(0);
    const CPoint a = TextPoint(t, group), b = TextPoint(t, person);
    ui_test::press(&t, a.x, a.y, ui_test::Button::Right);
    EXPECT_EQ(CWnd::GetCapture(), &t);
    ui_test::release(&t, b.x, b.y, ui_test::Button::Right);
    EXPECT_EQ(spy.shown, 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // A right press on no node clears the selection.
    ui_test::press(&t, 30, 190, ui_test::Button::Right);
    ui_test::release(&t, 30, 190, ui_test::Button::Right);
    EXPECT_EQ(t.GetSelectedItem(), nullptr);
    EXPECT_EQ(spy.shown, 0);
}

TEST_F(TreeMenuTest, PersonMenuListsTheNumbersOnBothLines) {
    AddRow(CString(u"O'Neil"), CString(u"客户"), {u"13800000001", u"020-555"});
    AddRow(CString(u"无号"), CString(u"客户"), {});
    TreeOwner owner;
    owner.Add(u"O'Neil", u"客户");
    owner.Add(u"无号", u"客户");
    owner.Fill();
    Paint(owner.tree);
    CTreeBasicObject* group = Group(owner, 0);
    {
        MenuSpy spy(20101);  // a number: no action
        RightClick(owner.tree, group->m_children[0]);
        ASSERT_EQ(spy.shown, 1);
        EXPECT_EQ(spy.line1, (std::vector<CString>{CString(u"13800000001"), CString(u"020-555")}));
        EXPECT_EQ(spy.line1Ids, (std::vector<UINT>{20100, 20101}));
        EXPECT_EQ(spy.line2, spy.line1);
        EXPECT_EQ(spy.line2Ids, (std::vector<UINT>{30100, 30101}));
        EXPECT_EQ(spy.texts[0], CString(u"Dial on Line 1")) << "sub-menu items by position";
        EXPECT_EQ(spy.texts[3], CString(u"Edit Contact"));
        EXPECT_EQ(spy.texts[5], CString(u"Delete Contact"));
        EXPECT_TRUE(owner.editorCalls.empty());
        EXPECT_TRUE(boxes.empty());
    }
    MenuSpy spy(0);
    RightClick(owner.tree, group->m_children[1]);
    EXPECT_TRUE(spy.line1.empty()) << "the placeholder goes also without numbers";
    EXPECT_TRUE(spy.line2.empty());
}

TEST_F(TreeMenuTest, AddGroupNamesItUniquelyAndOpensTheRename) {
    TreeOwner owner;
    owner.Add(u"张三", u"客户");
    owner.Fill();
    CListTreeBox& t = owner.tree;
    CTreeBasicObject* group = Group(owner, 0);
    group->m_expanded = 0;
    t.RecalcLayout(FALSE);
    Paint(t);
    const std::vector<CString> names{CString(u"Group"), CString(u"Group*"), CString(u"Group**")};
    for (size_t i = 0; i < names.size(); ++i) {
        MenuSpy spy(CListTreeBox::ID_ADD_GROUP);
        RightClick(t, group);
        ASSERT_EQ(t.GetChildCount(group), static_cast<int>(2 + i));
        CTreeBasicObject* added = t.GetChild(group, static_cast<int>(1 + i));
        EXPECT_EQ(added->m_strName, names[i]);
        EXPECT_EQ(added->GetType(), 0);
        EXPECT_EQ(added->m_data, 0u);
        EXPECT_EQ(group->m_expanded, 1);
        EXPECT_EQ(t.GetSelectedItem(), added);
        ASSERT_NE(t.GetEditor(), nullptr);
        EXPECT_EQ(t.GetEditor()->m_pNode, added);
        CString text;
        t.GetEditor()->GetWindowText(text);
        EXPECT_EQ(text, names[i]);
        // Ends at the next press on the tree.
        PressAt(t, CPoint(30, 190), 1000);
        PumpPendingMessages();
        EXPECT_EQ(t.GetEditor(), nullptr);
    }
    EXPECT_EQ(Count(u"select * from UserB", {}), 0) << "nothing is written";
}

TEST_F(TreeMenuTest, AddContactGivesTheGroupPathAndKeepsOnlyConfirmedRecords) {
    for (INT_PTR answer : {IDCANCEL, IDOK}) {
        TreeOwner owner;
        owner.Add(u"张三", u"外,内");
        owner.Fill();
        Paint(owner.tree);
        owner.editorAnswer = answer;
        owner.calls.clear();
        CTreeBasicObject* inner = Group(owner, 0)->m_children[0];
        MenuSpy spy(CListTreeBox::ID_ADD_CONTACT);
        RightClick(owner.tree, inner);
        ASSERT_EQ(owner.editorCalls.size(), 1u);
        EXPECT_EQ(owner.editorCalls[0].mode, 0);
        EXPECT_EQ(owner.editorCalls[0].group, CString(u"外,内"));
        if (answer == IDOK) {
            EXPECT_EQ(owner.calls, (std::vector<std::string>{"AppendContact", "AddContactToTree"}));
            ASSERT_EQ(owner.contacts.size(), 2u);
            EXPECT_EQ(owner.contacts[1].get(), owner.editorCalls[0].record);
            EXPECT_EQ(owner.tree.GetChildCount(inner), 2);
        } else {
            EXPECT_TRUE(owner.calls.empty());
            EXPECT_EQ(owner.contacts.size(), 1u);
        }
    }
}

TEST_F(TreeMenuTest, DeleteGroupMovesEveryMemberOutAndRefills) {
    AddRow(CString(u"张三"), CString(u"客户"), {});
    AddRow(CString(u"O'Neil"), CString(u"客户,北京"), {});
    AddRow(CString(u"李四"), CString(u"朋友"), {});
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        boxAnswer = answer;
        boxes.clear();
        TreeOwner owner;
        CUserInfo* z = owner.Add(u"张三", u"客户");
        CUserInfo* o = owner.Add(u"O'Neil", u"客户,北京");
        owner.Add(u"李四", u"朋友");
        owner.Fill();
        Paint(owner.tree);
        owner.calls.clear();
        MenuSpy spy(CListTreeBox::ID_DELETE_GROUP);
        RightClick(owner.tree, Group(owner, 0));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].first, GetLangText(214));
        EXPECT_EQ(boxes[0].second, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
        if (answer == IDNO) {
            EXPECT_TRUE(owner.calls.empty());
            EXPECT_EQ(Count(u"select * from UserB where pgroup = ''", {}), 0);
            continue;
        }
        EXPECT_EQ(z->pgroup, CString());
        EXPECT_EQ(o->pgroup, CString()) << "members of subgroups too";
        EXPECT_EQ(Count(u"select * from UserB where pgroup = ''", {}), 2) << "a quote in a name is no fault";
        EXPECT_EQ(owner.calls, (std::vector<std::string>{"LoadContacts", "AddContactsToTree"}));
        // The former members come back where the owner puts contacts without a group.
        EXPECT_EQ(owner.tree.FindItem(nullptr, CString(u"张三"), 1)->m_data, reinterpret_cast<uintptr_t>(z));
        EXPECT_EQ(owner.tree.FindItem(nullptr, CString(u"客户"), 0), nullptr);
    }
}

TEST_F(TreeMenuTest, DeleteContactRemovesItsRowsAndReloads) {
    AddRow(CString(u"O'Neil"), CString(u"客户"), {u"1", u"2"});
    AddRow(CString(u"李四"), CString(u"客户"), {u"3"});
    TreeOwner owner;
    owner.Add(u"O'Neil", u"客户");
    owner.Add(u"李四", u"客户");
    owner.Fill();
    Paint(owner.tree);
    owner.calls.clear();
    MenuSpy spy(CListTreeBox::ID_DELETE_CONTACT);
    RightClick(owner.tree, Group(owner, 0)->m_children[0]);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, GetLangText(189));
    EXPECT_EQ(Count(u"select * from UserP", {}), 1);
    EXPECT_EQ(Count(u"select * from UserB", {}), 1);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"RemoveContactObject O'Neil", "LoadContacts",
                                                     "AddContactsToTree", "ReloadCurrentPage"}));
    EXPECT_EQ(owner.tree.GetChildCount(Group(owner, 0)), 1);
}

TEST_F(TreeMenuTest, FailingStatementsShowTheirTextsAndTheWorkGoesOn) {
    AddRow(CString(u"张三"), CString(u"客户"), {});
    ASSERT_EQ(g_dbUser.SqlExecute(CString(u"drop table UserP")), 1);
    ASSERT_EQ(g_dbUser.SqlExecute(CString(u"drop table UserB")), 1);
    {
        TreeOwner owner;
        owner.Add(u"张三", u"客户");
        owner.Fill();
        Paint(owner.tree);
        owner.calls.clear();
        MenuSpy spy(CListTreeBox::ID_DELETE_CONTACT);
        RightClick(owner.tree, Group(owner, 0)->m_children[0]);
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[1].first, GetLangText(190));
        EXPECT_EQ(boxes[2].first, GetLangText(191));
        EXPECT_EQ(boxes[2].second, static_cast<UINT>(MB_OK));
        EXPECT_EQ(owner.calls.front(), "RemoveContactObject 张三");
    }
    boxes.clear();
    TreeOwner owner;
    owner.Add(u"张三", u"客户");
    owner.Add(u"李四", u"客户");
    owner.Fill();
    Paint(owner.tree);
    MenuSpy spy(CListTreeBox::ID_DELETE_GROUP);
    RightClick(owner.tree, Group(owner, 0));
    ASSERT_EQ(boxes.size(), 3u) << "the question and one failure per member";
    EXPECT_EQ(boxes[1].first, GetLangText(192));
    EXPECT_EQ(boxes[2].first, GetLangText(192));
}

TEST_F(TreeMenuTest, EditContactFromTheMenuReloadsOnlyWhenConfirmed) {
    for (INT_PTR answer : {IDCANCEL, IDOK}) {
        TreeOwner owner;
        CUserInfo* rec = owner.Add(u"张三", u"客户");
        owner.Fill();
        Paint(owner.tree);
        owner.editorAnswer = answer;
        owner.calls.clear();
        MenuSpy spy(CListTreeBox::ID_EDIT_CONTACT);
        RightClick(owner.tree, Group(owner, 0)->m_children[0]);
        ASSERT_EQ(owner.editorCalls.size(), 1u);
        EXPECT_EQ(owner.editorCalls[0].record, rec);
        EXPECT_EQ(owner.editorCalls[0].mode, 1);
        EXPECT_EQ(owner.calls.size(), answer == IDOK ? 3u : 0u);
    }
}
