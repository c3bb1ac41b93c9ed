// The query panel's call-record queries, run on a real record table; the contact search and the
// contact chooser.

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/query_dialog.h"
#include "dialogs/search_dialog.h"
#include "dialogs/user_choose_dialog.h"
#include "platform/ado/ado.h"
#include "platform/ui/testing.h"
#include "resources/dialogs/find_dialogs_ids.h"
#include "store/ado_record_r.h"
#include "store/ado_record_u.h"

namespace {

class MainWindowStandIn : public CWnd, public CQueryOwner, public CContactSearch {
  public:
    MainWindowStandIn() { Create(nullptr, u"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500), nullptr, 0); }
    void OnQuery(const SqlQuery& query, int flag) override {
        queries.push_back(query);
        flags.push_back(flag);
    }
    const std::vector<CUserInfo*>& GetContactList() const override { return contacts; }
    void FindContact(const CString& name, int next) override {
        finds.push_back(name.ToUtf8() + "/" + std::to_string(next));
    }

    std::vector<CUserInfo*> contacts;
    std::vector<SqlQuery> queries;
    std::vector<int> flags;
    std::vector<std::string> finds;
};

class FindDialogsTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_Config.m_phonebook1 = CString();
        m_Config.m_phonebook2 = CString();
        m_Config.StoreQueryRect({0, 0, 0, 0});
        for (auto [db, name] : {std::pair{&g_dbUser, "dbU.mdb"}, std::pair{&g_dbRecord, "dbR.mdb"}}) {
            plat::ado::Connection::create_file(At(name));
            ASSERT_EQ(db->OpenAccessDatabase(CString::FromUtf8(At(name)), CString(), CString()), 1);
        }
        CAdoRecordU(&g_dbUser).CreateTable();
        CAdoRecordUP(&g_dbUser).CreateTable();
        CAdoRecordR(&g_dbRecord).CreateTable();
    }
    void TearDown() override {
        g_dbUser.Close();
        g_dbRecord.Close();
        for (CUserInfo* c : main.contacts) delete c;
        DialogTest::TearDown();
    }
    void AddContact(const char16_t* name, const char16_t* group, std::vector<const char16_t*> numbers) {
        auto* contact = new CUserInfo;
        contact->name = CString(name);
        contact->pgroup = CString(group);
        ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(*contact), 1);
        for (const char16_t* n : numbers)
            ASSERT_EQ(CAdoRecordUP(&g_dbUser).Add({0, contact->name, CString(n), 1}), 1);
        main.contacts.push_back(contact);
    }
    // A call record; its note and time tell the rows apart.
    static void AddRecord(const char16_t* number, int direction, int talked, const COleDateTime& start,
                          const char16_t* note) {
        CRecordObject r;
        r.fsk = CString(number);
        r.call_direction = direction;
        r.talked_time = talked;
        r.record_time_start = start;
        r.record_time_stop = start;
        r.context = CString(note);
        ASSERT_EQ(CAdoRecordR(&g_dbRecord).Add(r), 1);
    }
    // Notes of the records the query finds, in its order.
    static std::string Run(const SqlQuery& query) {
        CAdoRecordR records(&g_dbRecord);
        if (!records.Open(query)) return "<refused>";
        std::string notes;
        for (; records.HasRow(); records.MoveNext()) {
            CRecordObject r;
            records.Get(r);
            notes += (notes.empty() ? "" : " ") + r.context.ToUtf8();
        }
        return notes;
    }
    std::unique_ptr<CDlgQuery> OpenQuery() {
        auto dialog = std::make_unique<CDlgQuery>(&main, &main);
        EXPECT_TRUE(dialog->Create(QueryDialogIds::Template, &main));
        return dialog;
    }
    // Fills the form as a person would and presses Find; the query the main window got.
    SqlQuery Query(CDlgQuery& dialog, const char16_t* number, const char16_t* contact, const char16_t* note,
                   int kind) {
        using namespace QueryDialogIds;
        dialog.SetDlgItemText(Number, CString(number));
        dialog.m_comboName.SetCurSel(0);
        if (contact) {
            const int at = dialog.m_comboName.FindStringExact(-1, contact);
            if (at >= 0)
                dialog.m_comboName.SetCurSel(at);
            else
                dialog.m_comboName.SetWindowText(contact);
        }
        dialog.SetDlgItemText(Note, CString(note));
        dialog.m_comboType.SetCurSel(kind);
        const size_t before = main.queries.size();
        Click(dialog, Find);
        EXPECT_EQ(main.queries.size(), before + 1);
        return main.queries.empty() ? SqlQuery{} : main.queries.back();
    }
    static std::vector<std::string> Texts(const SqlParams& params) {
        std::vector<std::string> texts;
        for (const SqlParam& p : params) texts.push_back(p.to_text().value_or("<null>"));
        return texts;
    }

    MainWindowStandIn main;
};

TEST_F(FindDialogsTest, TheFormBuildsItsQueryWithEveryTypedValueBound) {
    AddContact(u"Ann", u"", {u"800", u"1234567"});
    AddContact(u"Bob", u"", {});
    auto dialog = OpenQuery();
    struct Case {
        const char16_t *number, *contact, *note;
        int kind;
        std::string sql;
        std::vector<std::string> params;
    } cases[] = {
        {u"", nullptr, u"", 2, "select * from Record  order by record_time_start", {}},
        {u"8001",
         nullptr,
         u"",
         2,
         "select * from Record where fsk LIKE ? ESCAPE '\\' order by record_time_start",
         {"%8001%"}},
        {u"",
         u"Ann",
         u"",
         2,
         "select * from Record where ( fsk = ? or fsk like ? ESCAPE '\\') order by record_time_start",
         {"800", "%1234567%"}},
        {u"",
         nullptr,
         u"",
         0,
         "select * from Record where call_direction = 0 order by record_time_start",
         {}},
        {u"",
         nullptr,
         u"",
         1,
         "select * from Record where call_direction = 1 order by record_time_start",
         {}},
        {u"",
         nullptr,
         u"",
         3,
         "select * from Record where talked_time = 0 and call_direction = 0 order by record_time_start",
         {}},
        {u"12",
         nullptr,
         u"x'y",
         1,
         "select * from Record where fsk LIKE ? ESCAPE '\\' and context LIKE ? ESCAPE '\\' and "
         "call_direction = 1 order by "
         "record_time_start",
         {"%12%", "%x'y%"}},
        // A contact without numbers has no calls, and the text stays one the database accepts.
        {u"", u"Bob", u"", 2, "select * from Record where (0 = 1) order by record_time_start", {}},
    };
    for (const Case& c : cases) {
        const SqlQuery q = Query(*dialog, c.number, c.contact, c.note, c.kind);
        EXPECT_EQ(q.sql.ToUtf8(), c.sql);
        EXPECT_EQ(Texts(q.params), c.params) << c.sql;
        EXPECT_NE(Run(q), "<refused>") << c.sql;
    }
    EXPECT_EQ(main.flags, std::vector<int>(std::size(cases), 0));
}

TEST_F(FindDialogsTest, QueriesFindTheRightRecordsAndTypedQuotesAreOnlyText) {
    AddContact(u"Ann", u"", {u"800", u"1234567"});
    const COleDateTime day(2026, 5, 10, 12, 0, 0);
    AddRecord(u"800", 0, 5, day, u"short-exact");
    AddRecord(u"8000", 0, 5, day, u"short-longer");
    AddRecord(u"0101234567", 0, 0, day, u"long-inside");
    AddRecord(u"555", 1, 9, COleDateTime(2026, 5, 11, 0, 0, 0), u"out-next-day");
    AddRecord(u"555", 0, 0, COleDateTime(2026, 5, 9, 23, 59, 59), u"in-day-before");
    auto dialog = OpenQuery();
    EXPECT_EQ(Run(Query(*dialog, u"", u"Ann", u"", 2)), "short-exact long-inside");
    EXPECT_EQ(Run(Query(*dialog, u"", nullptr, u"", 3)), "in-day-before long-inside");
    EXPECT_EQ(Run(Query(*dialog, u"' or 1=1 or fsk='", nullptr, u"", 2)), "");
    EXPECT_EQ(Run(Query(*dialog, u"", u"x' or ''='", u"", 2)), "");  // a typed name that is no contact

    // '%', '_' and the escape character typed into the form are found as typed, not as wildcards.
    const COleDateTime later(2026, 6, 1, 12, 0, 0);
    AddRecord(u"1%9", 0, 5, later, u"percent");
    AddRecord(u"1_9", 0, 5, later, u"underscore");
    AddRecord(u"1\\9", 0, 5, later, u"backslash");
    AddRecord(u"189", 0, 5, later, u"plain");
    struct Typed {
        const char16_t* number;
        std::string found;
    } typed[] = {{u"1%9", "percent"},
                 {u"1_9", "underscore"},
                 {u"1\\9", "backslash"},
                 {u"%", "percent"},
                 {u"_", "underscore"}};
    for (const Typed& t : typed) EXPECT_EQ(Run(Query(*dialog, t.number, nullptr, u"", 2)), t.found);
    EXPECT_EQ(Run(Query(*dialog, u"", nullptr, u"t%", 2)), "");
    EXPECT_EQ(Run(Query(*dialog, u"", nullptr, u"und_r", 2)), "");
    EXPECT_EQ(Run(Query(*dialog, u"", nullptr, u"ders", 2)), "underscore");

    // The date range covers whole days: from the start of the first to the end of the last.
    using namespace QueryDialogIds;
    Click(*dialog, DateRange);
    EXPECT_TRUE(dialog->GetDlgItem(FromDate)->IsWindowEnabled());
    SYSTEMTIME from, to;
    from.wYear = to.wYear = 2026;
    from.wMonth = to.wMonth = 5;
    from.wDay = 10;
    to.wDay = 10;
    dynamic_cast<CDateTimeCtrl*>(dialog->GetDlgItem(FromDate))->SetTime(&from);
    dynamic_cast<CDateTimeCtrl*>(dialog->GetDlgItem(ToDate))->SetTime(&to);
    const SqlQuery q = Query(*dialog, u"", nullptr, u"", 2);
    EXPECT_EQ(q.sql.ToUtf8(),
              "select * from Record where record_time_start >= ? and record_time_start <= ? order by "
              "record_time_start");
    EXPECT_EQ(Texts(q.params), (std::vector<std::string>{"2026-05-10 00:00:00", "2026-05-10 23:59:59"}));
    EXPECT_EQ(Run(q), "short-exact short-longer long-inside");
    Click(*dialog, DateRange);
    EXPECT_FALSE(dialog->GetDlgItem(ToDate)->IsWindowEnabled());
}

TEST_F(FindDialogsTest, TextsAndTheContactListFollowTheMainWindow) {
    AddContact(u"Ann", u"", {});
    AddContact(u"Bob", u"", {});
    auto dialog = OpenQuery();
    using namespace QueryDialogIds;
    const std::pair<int, int> texts[] = {{KindLabel, 41},   {ToDateLabel, 42}, {ContactLabel, 43},
                                         {NumberLabel, 44}, {NoteLabel, 45},   {DateRange, 46},
                                         {Find, 47}};
    for (auto [id, n] : texts) EXPECT_EQ(dialog->GetDlgItemText(id), Lang(n)) << id;
    CString caption, entry;
    dialog->GetWindowText(caption);
    EXPECT_EQ(caption, Lang(48));
    ASSERT_EQ(dialog->m_comboType.GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        dialog->m_comboType.GetLBText(i, entry);
        EXPECT_EQ(entry, Lang((int[]){9, 10, 8, 11}[i]));
    }
    EXPECT_EQ(dialog->m_comboType.GetCurSel(), 0);
    ASSERT_EQ(dialog->m_comboName.GetCount(), 3);
    dialog->m_comboName.GetLBText(0, entry);
    EXPECT_EQ(entry, Lang(49));

    // The chosen entry stays while it exists; past the end the first entry is chosen.
    dialog->m_comboName.SetCurSel(2);
    dialog->FillNameCombo();
    EXPECT_EQ(dialog->m_comboName.GetCurSel(), 2);
    delete main.contacts.back();
    main.contacts.pop_back();
    dialog->FillNameCombo();
    EXPECT_EQ(dialog->m_comboName.GetCount(), 2);
    EXPECT_EQ(dialog->m_comboName.GetCurSel(), 0);
}

TEST_F(FindDialogsTest, TheQueryWindowTakesItsStoredPlaceAndRemembersMoves) {
    auto dialog = OpenQuery();
    auto windowRect = [&] {
        CRect rc;
        dialog->GetWindowRect(&rc);
        return std::vector<int>{rc.left, rc.top, rc.right, rc.bottom};
    };
    auto stored = [] {
        return std::vector<int>{m_Config.m_rtQueryleft, m_Config.m_rtQuerytop, m_Config.m_rtQueryright,
                                m_Config.m_rtQuerybottom};
    };
    dialog->MoveWindow(10, 20, 300, 200);
    dialog->SendMessage(WM_MOVE);  // not placed yet: nothing stored
    EXPECT_EQ(stored(), (std::vector<int>{0, 0, 0, 0}));
    dialog->ShowWindow(SW_SHOW);  // nothing stored: centred
    EXPECT_EQ(dialog->m_bPlaced, 1);
    // Where the stored rectangle puts the window, as the layer frames it.
    dialog->MoveWindow(40, 50, 400, 300);
    const std::vector<int> placed = windowRect();
    dialog->ShowWindow(SW_HIDE);
    dialog->MoveWindow(10, 20, 300, 200);
    m_Config.StoreQueryRect({40, 50, 440, 350});
    dialog->ShowWindow(SW_SHOW);
    EXPECT_EQ(windowRect(), placed);
    dialog->MoveWindow(60, 70, 400, 300);
    dialog->SendMessage(WM_MOVE);
    EXPECT_EQ(stored(), windowRect());
}

TEST_F(FindDialogsTest, TheSearchFindsTheFirstMatchAtEveryKeystrokeAndOnFind) {
    CDlgSearch dialog(&main, &main);
    ASSERT_TRUE(dialog.Create(SearchDialogIds::Template, &main));
    EXPECT_EQ(dialog.GetDlgItemText(SearchDialogIds::Find), Lang(47));
    EXPECT_EQ(dialog.GetDlgItemText(SearchDialogIds::NameLabel), Lang(119));
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, Lang(229));
    dialog.ShowWindow(SW_SHOW);
    ui_test::activate(&dialog);
    dialog.GetDlgItem(SearchDialogIds::Name)->SetFocus();
    for (const char16_t* key : {u"A", u"l"}) {
        ui_test::type_text(dialog.GetDlgItem(SearchDialogIds::Name), CString(key));
        PumpPendingMessages();
    }
    Click(dialog, SearchDialogIds::Find);
    EXPECT_EQ(main.finds, (std::vector<std::string>{"A/0", "Al/0", "Al/0"}));
}

TEST_F(FindDialogsTest, TheChooserGroupsContactsAndGivesBackTheSelectedOne) {
    AddContact(u"Ann", u"Work", {});
    AddContact(u"Bob", u"", {});
    AddContact(u"Cy", u"Work", {});
    AddContact(u"Di", u"", {});
    for (bool pickContact : {true, false}) {
        CDlgUserChoose dialog(&main.contacts, nullptr, &main);
        EXPECT_EQ(RunModal(dialog,
                           [&](CDialog& d) {
                               CTreeCtrl& tree = dialog.m_tree;
                               std::vector<std::string> shape;
                               for (HTREEITEM g = tree.GetRootItem(); g; g = tree.GetNextSiblingItem(g)) {
                                   shape.push_back(tree.GetItemText(g).ToUtf8() + ":");
                                   for (HTREEITEM c = tree.GetChildItem(g); c; c = tree.GetNextSiblingItem(c))
                                       shape.back() += " " + tree.GetItemText(c).ToUtf8();
                               }
                               EXPECT_EQ(shape, (std::vector<std::string>{"Work: Ann Cy",
                                                                          Lang(26).ToUtf8() + ": Bob Di"}));
                               HTREEITEM work = tree.GetRootItem();
                               tree.SelectItem(pickContact ? tree.GetNextSiblingItem(tree.GetChildItem(work))
                                                           : work);
                               Click(d, IDOK);
                           }),
                  IDOK);
        EXPECT_EQ(dialog.GetSelectedContact(), pickContact ? main.contacts[2] : nullptr);
    }
}

// Its tree has the contact tree's pictures: a closed or open group, a contact.
TEST_F(FindDialogsTest, TheChoosersTreeShowsGroupsAndContactsAsTheContactTreeDoes) {
    AddContact(u"Ann", u"Work", {});
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 3));
    for (int i = 0; i < 3; ++i) {
        CBitmap picture;
        picture.CreateBitmap(16, 16, 1, 32, nullptr);
        ASSERT_EQ(images.Add(&picture, 0x808000), i);
    }
    CDlgUserChoose dialog(&main.contacts, &images, &main);
    RunModal(dialog, [&](CDialog&) {
        CTreeCtrl& tree = dialog.m_tree;
        EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), &images);
        HTREEITEM work = tree.GetRootItem();
        auto image = [&](HTREEITEM item) {
            int normal = -1, selected = -1;
            tree.GetItemImage(item, normal, selected);
            EXPECT_EQ(normal, selected);
            return normal;
        };
        EXPECT_EQ(image(work), 0);
        EXPECT_EQ(image(tree.GetChildItem(work)), 2) << "a contact";
        tree.Expand(work, TVE_EXPAND);
        EXPECT_EQ(image(work), 1) << "an open group";
        tree.Expand(work, TVE_COLLAPSE);
        EXPECT_EQ(image(work), 0);
    });
}

}  // namespace
