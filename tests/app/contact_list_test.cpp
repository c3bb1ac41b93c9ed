// The main window's contact list and its tree, filled from a real phone book, with the record
// list, the form switch and the contact editor of the main window recorded.

#include "tree_fixture.h"

#include <set>

#include "app/ContactList.h"
#include "app/RecordRow.h"
#include "controls/draw_list.h"
#include "store/ado_record_r.h"

namespace {

// The main window's side: a window holding the tree, the record list on a real column list, the
// contact list as the tree's owner, and a contact editor that writes the contact as the real one
// does when told to confirm.
class MainWindowDouble : public CWnd,
                         public CContactListOwner,
                         public CRecordListOwner,
                         public CDrawListOwner {
  public:
    CDrawListCtrl list{this};
    CRecordList records{this};
    CContactList contacts{this, &tree, &records};
    CListTreeBox tree{&contacts};

    std::vector<std::string> calls;
    struct EditorCall {
        CUserInfo* contact;
        int mode;
        CString presetphone;
    };
    std::vector<EditorCall> editorCalls;
    INT_PTR editorAnswer = IDCANCEL;
    CString newName = u"New";

    MainWindowDouble() {
        Create(nullptr, u"main", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 900, 440), nullptr, 0);
        tree.Create(AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW), nullptr, WS_CHILD | WS_VISIBLE,
                    CRect(0, 0, 200, 400), this, 0x10002);
        list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(200, 0, 900, 400), this, 0x10003);
        SetUpRecordColumns(list);
    }
    ~MainWindowDouble() override { tree.DestroyWindow(); }

    // CContactListOwner
    INT_PTR ShowContactEditor(CListTreeBox* t, CUserInfo* contact, int mode) override {
        EXPECT_EQ(t, &tree);
        editorCalls.push_back({contact, mode, contact->presetphone});
        if (editorAnswer != IDOK) return editorAnswer;
        if (mode == 0) {
            contact->name = newName;
            if (!CAdoRecordU(&g_dbUser).Add(*contact)) return IDCANCEL;
        } else {
            const CString old = contact->name;
            contact->pgroup = u"Edited";
            CAdoRecordU(&g_dbUser).Update(*contact, old);
        }
        return IDOK;
    }
    void ShowWideForm() override { calls.push_back("ShowWideForm"); }
    // CRecordListOwner: the record page drawn marks that the list was shown again.
    CDrawListCtrl* GetRecordList() override { return &list; }
    CWnd* GetOwnerWindow() override { return this; }
    int GetListViewMode() const override { return 0; }
    void SetListViewMode(int) override {}
    void EnableButton(UINT, BOOL) override {}
    void SetRadioCheck(UINT, int) override {}
    void ShowRadio(UINT, BOOL) override {}
    void DrawPageText() override { calls.push_back("page shown"); }
    void RebuildChannelRows() override {}
    // CDrawListOwner
    void StartChannelMonitor(int, int) override {}
    void OnRecordListMenu(int, int, int) override {}

    // The numbers of the listed records.
    std::multiset<std::string> ListedNumbers() const {
        std::multiset<std::string> numbers;
        for (int r = 0; r < list.GetItemCount(); ++r) numbers.insert(list.GetItemText(r, 6).ToUtf8());
        return numbers;
    }
};

// The tree as text: a group's name ends with "/", each level indents by two blanks.
void DumpNodes(const CListTreeBox& tree, CTreeBasicObject* parent, int depth, std::vector<std::string>& out) {
    for (int i = 0; i < tree.GetChildCount(parent); ++i) {
        CTreeBasicObject* node = tree.GetChild(parent, i);
        out.push_back(std::string(2 * depth, ' ') + node->m_strName.ToUtf8() +
                      (node->GetType() == 0 ? "/" : ""));
        DumpNodes(tree, node, depth + 1, out);
    }
}
std::vector<std::string> Dump(const CListTreeBox& tree) {
    std::vector<std::string> out;
    DumpNodes(tree, nullptr, 0, out);
    return out;
}

CTreeBasicObject* FindPerson(const CListTreeBox& tree, CTreeBasicObject* parent, const CString& name) {
    for (int i = 0; i < tree.GetChildCount(parent); ++i) {
        CTreeBasicObject* node = tree.GetChild(parent, i);
        if (node->GetType() == 1 && node->m_strName == name) return node;
        if (CTreeBasicObject* found = FindPerson(tree, node, name)) return found;
    }
    return nullptr;
}

std::vector<std::string> Names(const CContactList& list) {
    std::vector<std::string> names;
    for (const auto& c : list.GetContacts()) names.push_back(c->name.ToUtf8());
    return names;
}

}  // namespace

TEST(SplitGroupTest, SplitsAtTheFirstComma) {
    struct Case {
        const char16_t* text;
        const char* group;
        const char* subgroup;
    } cases[] = {
        {u"Family,Cousins", "Family", "Cousins"},
        {u",x", "", "x"},
        {u"A,B,C", "A", "B,C"},
        {u"Work", "Work", ""},
        {u"", "", ""},
        {u"Work,", "Work", ""},
    };
    for (const Case& c : cases) {
        CString group = u"stale", subgroup = u"stale";
        SplitGroup(c.text, group, subgroup);
        EXPECT_EQ(group.ToUtf8(), c.group) << CString(c.text).ToUtf8();
        EXPECT_EQ(subgroup.ToUtf8(), c.subgroup) << CString(c.text).ToUtf8();
    }
}

class ContactListTest : public TreeDbTest {
  protected:
    // Contacts in neither name nor group order, covering every way a group text splits.
    void AddSampleBook() {
        AddRow(u"Carol", u"Family,Cousins", {u"300"});
        AddRow(u"Bob", u"Work", {});
        AddRow(u"Alice", u"Work", {u"100", u"101"});
        AddRow(u"Dave", u",x", {});
        AddRow(u"Eve", u"A,B,C", {});
        AddRow(u"Fred", u"", {});
        AddRow(u"Gina", u"Family", {});
    }
};

TEST_F(ContactListTest, FillsGroupsInGroupOrderAndPersonsInNameOrder) {
    AddSampleBook();
    MainWindowDouble main;
    main.contacts.RefillTree(true);

    EXPECT_EQ(Names(main.contacts),
              (std::vector<std::string>{"Alice", "Bob", "Carol", "Dave", "Eve", "Fred", "Gina"}));
    // The groups come from the group texts first, so a subgroup stands before the persons of
    // its group; contacts without a group (",x" included) go to the ungrouped one, made last.
    EXPECT_EQ(Dump(main.tree), (std::vector<std::string>{"A/", "  B,C/", "    Eve", "Family/", "  Cousins/",
                                                         "    Carol", "  Gina", "Work/", "  Alice", "  Bob",
                                                         "Ungrouped/", "  Dave", "  Fred"}));
    // Every person node carries its own contact record.
    for (const auto& c : main.contacts.GetContacts()) {
        CTreeBasicObject* node = FindPerson(main.tree, nullptr, c->name);
        ASSERT_NE(node, nullptr) << c->name.ToUtf8();
        EXPECT_EQ(node->m_data, reinterpret_cast<uintptr_t>(c)) << c->name.ToUtf8();
    }
    EXPECT_TRUE(main.calls.empty());
}

TEST_F(ContactListTest, RefillsKeepTheListOrReadItAgainWithoutDuplicates) {
    AddSampleBook();
    MainWindowDouble main;
    main.contacts.RefillTree(true);
    const CUserInfo* alice = main.contacts.FindContactObject(u"Alice");
    const std::vector<std::string> shape = Dump(main.tree);

    // A row written elsewhere shows only once the list is read again.
    AddRow(u"Hank", u"Work", {});
    main.contacts.RefillTree(false);
    EXPECT_EQ(Dump(main.tree), shape) << "not listed yet";
    EXPECT_EQ(main.contacts.FindContactObject(u"Alice"), alice) << "a refill keeps the records";

    main.contacts.RefillTree(true);
    EXPECT_EQ(main.contacts.GetContacts().size(), 8u);
    ASSERT_NE(FindPerson(main.tree, main.tree.GetChild(nullptr, 2), u"Hank"), nullptr);
    EXPECT_EQ(Dump(main.tree).size(), shape.size() + 1);

    main.contacts.FreeContacts();
    EXPECT_TRUE(main.contacts.GetContacts().empty());
    EXPECT_EQ(main.tree.GetChildCount(nullptr), 0);
}

TEST_F(ContactListTest, EmptyOrUnreadablePhoneBookLeavesTreeAndListEmpty) {
    MainWindowDouble main;
    main.contacts.RefillTree(true);
    EXPECT_EQ(main.tree.GetChildCount(nullptr), 0);
    g_dbUser.Close();  // the queries cannot open
    main.contacts.RefillTree(true);
    EXPECT_EQ(main.tree.GetChildCount(nullptr), 0);
    EXPECT_TRUE(main.contacts.GetContacts().empty());
}

TEST_F(ContactListTest, LookupByNameIsExact) {
    AddSampleBook();
    MainWindowDouble main;
    main.contacts.RefillTree(true);
    struct Case {
        const char16_t* name;
        bool found;
    } cases[] = {{u"Alice", true}, {u"alice", false}, {u"Ali", false}, {u"", false}, {u"Alice ", false}};
    for (const Case& c : cases) {
        CUserInfo* found = main.contacts.FindContactObject(c.name);
        EXPECT_EQ(found != nullptr, c.found) << CString(c.name).ToUtf8();
        if (found) {
            EXPECT_EQ(found->name, CString(c.name));
        }
    }
}

TEST_F(ContactListTest, SearchFindsFirstThenNextMatchInTheTree) {
    AddRow(u"Ann", u"Z", {});
    AddRow(u"Annabel", u"A", {});
    AddRow(u"Anna", u"A", {});
    MainWindowDouble main;
    main.contacts.RefillTree(true);
    // Tree order: A/Anna, A/Annabel, Z/Ann.
    struct Step {
        const char16_t* text;
        int next;
        const char* selected;
    } steps[] = {
        {u"A", 0, "Anna"},        {u"An", 0, "Anna"},     {u"Ann", 0, "Ann"},  // the exact name wins
        {u"Ann", 1, "Anna"},      {u"Ann", 1, "Annabel"}, {u"Ann", 1, "Ann"},
        {u"Annab", 1, "Annabel"}, {u"Bob", 0, "Annabel"},  // nothing found: the selection stays
    };
    for (const Step& s : steps) {
        main.contacts.FindContact(s.text, s.next);
        ASSERT_NE(main.tree.GetSelectedItem(), nullptr);
        EXPECT_EQ(main.tree.GetSelectedItem()->m_strName.ToUtf8(), s.selected)
            << CString(s.text).ToUtf8() << " next " << s.next;
    }
}

// The records of a contact, against a real call-record table.
class ContactRecordsTest : public ContactListTest {
  protected:
    void SetUp() override {
        ContactListTest::SetUp();
        const std::string file = dir / "dbR.mdb";
        plat::ado::Connection::create_file(file);
        ASSERT_EQ(g_dbRecord.OpenAccessDatabase(CString::FromUtf8(file), CString(), CString()), 1);
        CAdoRecordR(&g_dbRecord).CreateTable();
        for (const char16_t* number : {u"100", u"101", u"300", u"100", u"999", u"9' or '1'='1"}) {
            CRecordObject r;
            r.fsk = number;
            ASSERT_EQ(CAdoRecordR(&g_dbRecord).Add(r), 1);
        }
    }
    void TearDown() override {
        g_dbRecord.Close();
        ContactListTest::TearDown();
    }
};

TEST_F(ContactRecordsTest, ListsTheRecordsOfEveryNumberOfTheContact) {
    AddRow(u"Alice", u"Work", {u"100", u"101"});
    AddRow(u"O'Brien", u"Work", {u"9' or '1'='1"});
    AddRow(u"Bob", u"Work", {});
    MainWindowDouble main;
    main.contacts.RefillTree(true);

    struct Case {
        const char16_t* name;
        std::multiset<std::string> listed;
    } cases[] = {
        {u"Alice", {"100", "100", "101"}},
        // Names and numbers are values, never SQL: the quote matches only itself.
        {u"O'Brien", {"9' or '1'='1"}},
        {u"alice", {"100", "100", "101"}},  // numbers join names without case
        // No numbers: the query does not open and the list is emptied.
        {u"Bob", {}},
        {u"Nobody", {}},
    };
    for (const Case& c : cases) {
        main.calls.clear();
        main.contacts.ShowContactRecords(c.name);
        ASSERT_FALSE(main.calls.empty());
        EXPECT_EQ(main.calls.front(), "ShowWideForm") << CString(c.name).ToUtf8();
        EXPECT_EQ(main.ListedNumbers(), c.listed) << CString(c.name).ToUtf8();
    }
    // The query stays the list's current one: shown again, it finds what was recorded since.
    main.contacts.ShowContactRecords(u"Alice");
    CRecordObject r;
    r.fsk = u"101";
    ASSERT_EQ(CAdoRecordR(&g_dbRecord).Add(r), 1);
    main.records.ReloadCurrentPage();
    EXPECT_EQ(main.ListedNumbers(), (std::multiset<std::string>{"100", "100", "101", "101"}));
}

TEST(ContactRecordsQueryTest, OneConditionPerNumberNewestFirst) {
    const SqlQuery query = CContactList::ContactRecordsQuery({u"456", u"123"});
    EXPECT_EQ(query.sql.ToUtf8(), "select * from Record where  ( fsk = ? or fsk = ?)");
    ASSERT_EQ(query.params.size(), 2u);
    EXPECT_EQ(query.params[0], SqlParam(CString(u"456")));
    EXPECT_EQ(query.params[1], SqlParam(CString(u"123")));
}

TEST_F(ContactListTest, CallerPopupEditsTheContactOrOffersANewOne) {
    AddSampleBook();
    struct Case {
        const char16_t* text;
        INT_PTR answer;
        int editorMode;                  // -1: no editor
        bool reloaded;                   // tree and record page shown again
        const char* listedAfter;         // a contact the list then holds, or null
        const char* groupOfNewOrEdited;  // where that contact sits, or null
        const char16_t* offered = u"";   // the number a new contact is offered
    } cases[] = {
        {u"Alice", IDOK, 1, true, "Alice", "Edited"},
        {u"Alice", IDCANCEL, 1, false, nullptr, nullptr},
        {u"13800000000", IDOK, 0, true, "New", "Ungrouped", u"13800000000"},
        {u"13800000000", IDCANCEL, 0, false, nullptr, nullptr, u"13800000000"},
        // An unknown caller's top line carries the area after the number.
        {u"13800000000 (北京市 2)", IDCANCEL, 0, false, nullptr, nullptr, u"13800000000"},
        {u"800 ()", IDCANCEL, 0, false, nullptr, nullptr, u"800"},
        {u"", IDOK, -1, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8() + (c.answer == IDOK ? " ok" : " cancel"));
        MainWindowDouble main;
        main.contacts.RefillTree(true);
        const size_t before = main.contacts.GetContacts().size();
        main.editorAnswer = c.answer;
        main.contacts.RefreshContact(c.text);

        ASSERT_EQ(main.editorCalls.size(), c.editorMode < 0 ? 0u : 1u);
        if (c.editorMode >= 0) {
            EXPECT_EQ(main.editorCalls[0].mode, c.editorMode);
            // A new contact is offered the number; an existing one is edited as it stands.
            EXPECT_EQ(main.editorCalls[0].presetphone.ToUtf8(), CString(c.offered).ToUtf8());
            if (c.editorMode == 1) {
                EXPECT_EQ(main.editorCalls[0].contact, main.contacts.FindContactObject(c.text));
            }
        }
        EXPECT_EQ(main.calls,
                  c.reloaded ? std::vector<std::string>{"page shown"} : std::vector<std::string>{});
        const bool added = c.editorMode == 0 && c.answer == IDOK;
        EXPECT_EQ(main.contacts.GetContacts().size(), before + (added ? 1 : 0));
        if (c.listedAfter) {
            CUserInfo* contact = main.contacts.FindContactObject(CString::FromUtf8(c.listedAfter));
            ASSERT_NE(contact, nullptr);
            EXPECT_TRUE(contact->presetphone.IsEmpty()) << "the offered number is not kept";
            CTreeBasicObject* node = FindPerson(main.tree, nullptr, contact->name);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->m_data, reinterpret_cast<uintptr_t>(contact));
            ASSERT_NE(node->m_pParent, nullptr);
            EXPECT_EQ(node->m_pParent->m_strName.ToUtf8(), c.groupOfNewOrEdited);
        }
        // Rows the editor wrote are undone for the next case.
        g_dbUser.SqlExecute(u"delete from UserB where name = 'New'");
        g_dbUser.SqlExecute(u"update UserB set pgroup = 'Work' where name = 'Alice'");
    }
}

TEST_F(ContactListTest, RemovingFreesOnlyARecordOfTheList) {
    AddSampleBook();
    MainWindowDouble main;
    main.contacts.RefillTree(true);
    CUserInfo stranger;
    main.contacts.RemoveContactObject(&stranger);
    main.contacts.RemoveContactObject(nullptr);
    EXPECT_EQ(main.contacts.GetContacts().size(), 7u);
    main.contacts.RemoveContactObject(main.contacts.FindContactObject(u"Carol"));
    EXPECT_EQ(Names(main.contacts),
              (std::vector<std::string>{"Alice", "Bob", "Dave", "Eve", "Fred", "Gina"}));
}

// Adding and deleting through the tree's own menus: the tree calls back into the contact list.
class ContactListMenuTest : public ContactListTest {
  protected:
    void RightClickChoosing(CListTreeBox& t, CTreeBasicObject* node, UINT command) {
        ui_hooks::set_menu_chooser([command](const CMenu&, int, int) {
            PumpPendingMessages();
            return command;
        });
        Paint(t);
        const CPoint p = TextPoint(t, node);
        ui_test::press(&t, p.x, p.y, ui_test::Button::Right);
        ui_test::release(&t, p.x, p.y, ui_test::Button::Right);
        PumpPendingMessages();
        ui_hooks::set_menu_chooser({});
    }
};

TEST_F(ContactListMenuTest, AddAndDeleteThroughTheTreeMenus) {
    AddSampleBook();
    MainWindowDouble main;
    main.contacts.RefillTree(true);

    // Add a contact to the subgroup Family,Cousins.
    main.editorAnswer = IDOK;
    main.newName = u"Zoe";
    CTreeBasicObject* cousins = main.tree.FindItem(main.tree.FindItem(nullptr, u"Family", 0), u"Cousins", 0);
    ASSERT_NE(cousins, nullptr);
    RightClickChoosing(main.tree, cousins, CListTreeBox::ID_ADD_CONTACT);
    CUserInfo* zoe = main.contacts.FindContactObject(u"Zoe");
    ASSERT_NE(zoe, nullptr);
    EXPECT_EQ(zoe->pgroup.ToUtf8(), "Family,Cousins");
    EXPECT_EQ(main.contacts.GetContacts().back(), zoe) << "appended at the end";
    CTreeBasicObject* node = FindPerson(main.tree, cousins, u"Zoe");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_data, reinterpret_cast<uintptr_t>(zoe));

    // Delete Alice: her rows go, her record is freed, the tree is refilled without her.
    main.calls.clear();
    boxAnswer = IDYES;
    RightClickChoosing(main.tree, FindPerson(main.tree, nullptr, u"Alice"), CListTreeBox::ID_DELETE_CONTACT);
    EXPECT_EQ(main.contacts.FindContactObject(u"Alice"), nullptr);
    EXPECT_EQ(FindPerson(main.tree, nullptr, u"Alice"), nullptr);
    EXPECT_EQ(Count(u"select * from UserB where name = ?", {SqlParam(CString(u"Alice"))}), 0);
    EXPECT_EQ(Count(u"select * from UserP where name = ?", {SqlParam(CString(u"Alice"))}), 0);
    EXPECT_EQ(main.calls, (std::vector<std::string>{"page shown"}));
    EXPECT_EQ(Dump(main.tree), (std::vector<std::string>{"A/", "  B,C/", "    Eve", "Family/", "  Cousins/",
                                                         "    Carol", "    Zoe", "  Gina", "Work/", "  Bob",
                                                         "Ungrouped/", "  Dave", "  Fred"}));
}

TEST_F(ContactListTest, NewContactFromTheToolBarIsKeptOnlyWhenWritten) {
    MainWindowDouble main;
    main.contacts.RefillTree(true);
    main.contacts.AddNewContact();  // cancelled
    EXPECT_TRUE(main.contacts.GetContacts().empty());
    EXPECT_EQ(main.tree.GetChildCount(nullptr), 0);

    main.editorAnswer = IDOK;
    main.contacts.AddNewContact();
    EXPECT_EQ(Names(main.contacts), (std::vector<std::string>{"New"}));
    EXPECT_EQ(Dump(main.tree), (std::vector<std::string>{"Ungrouped/", "  New"}));

    // A name already in the phone book is refused by the editor: nothing is added.
    main.contacts.AddNewContact();
    EXPECT_EQ(main.contacts.GetContacts().size(), 1u);
    EXPECT_EQ(main.editorCalls.size(), 3u);
}

// Menu 131 is shared by the main window (the tray's pop-up) and the tree (its two pop-ups): a
// tree made after the main window's menus are registered fills its places and keeps the tray's.
TEST_F(ContactListTest, SharedContextMenuKeepsTheTrayAndTheTreePopups) {
    MainWindowDouble main;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(CListTreeBox::kMenuId));
    struct Case {
        int position;
        UINT firstCommand;
    } cases[] = {{0, CListTreeBox::ID_ADD_CONTACT}, {4, 32784}};
    for (const Case& c : cases) {
        CMenu* sub = menu.GetSubMenu(c.position);
        ASSERT_NE(sub, nullptr) << c.position;
        ASSERT_FALSE(sub->Items().empty()) << c.position;
        EXPECT_EQ(sub->Items()[0].id, c.firstCommand) << c.position;
    }
    CMenu* person = menu.GetSubMenu(1);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->Items().back().id, static_cast<UINT>(CListTreeBox::ID_DELETE_CONTACT));
}
