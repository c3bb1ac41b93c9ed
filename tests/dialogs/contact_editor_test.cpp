// The contact form on a real phone book: numbers of three kinds, adding, editing and renaming,
// refusals, the group list from the contact tree.

#include <gtest/gtest.h>

#include "controls/list_tree_box.h"
#include "dialog_fixture.h"
#include "dialogs/contact_editor.h"
#include "platform/ado/ado.h"
#include "platform/ui/shell.h"
#include "platform/ui/testing.h"
#include "resources/dialogs/contact_editor_ids.h"
#include "tree_owner_stand_in.h"

namespace {

using namespace ContactEditorIds;

class ContactEditorTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_Config.m_phonebook1 = CString();
        m_Config.m_phonebook2 = CString();
        m_Config.m_eg = CString();
        plat::ado::Connection::create_file(At("dbU.mdb"));
        ASSERT_EQ(g_dbUser.OpenAccessDatabase(CString::FromUtf8(At("dbU.mdb")), CString(), CString()), 1);
        CAdoRecordU(&g_dbUser).CreateTable();
        CAdoRecordUP(&g_dbUser).CreateTable();
    }
    void TearDown() override {
        g_dbUser.Close();
        ui_hooks::set_url_opener({});
        DialogTest::TearDown();
    }
    // Runs the form; `fill` types into it before `press` ends it.
    INT_PTR Edit(CUserInfo& contact, int mode, const std::function<void(CDialog&)>& fill, int press = Ok) {
        CDlgAddUser form(&owner.tree, &contact, mode, &owner);
        return RunModal(form, [&](CDialog& d) {
            fill(d);
            Click(d, press);
        });
    }
    // The numbers stored for a name, as "kind:number" in row order.
    static std::vector<std::string> Numbers(const char16_t* name) {
        std::vector<std::string> rows;
        CAdoRecordUP phones(&g_dbUser);
        phones.Open(CString(u"select * from UserP where name = ? order by id"), {SqlParam(name)});
        for (; phones.HasRow(); phones.MoveNext()) {
            PhoneRecord p;
            phones.Get(p);
            rows.push_back(std::to_string(p.phone_type) + ":" + p.phone.ToUtf8());
        }
        return rows;
    }
    static int Contacts(const char16_t* name) {
        CAdoRecordU contacts(&g_dbUser);
        contacts.Open(CString(u"select * from UserB where name = ?"), {SqlParam(name)});
        return contacts.GetRecordCount();
    }
    static void Type(CDialog& d, int id, const char16_t* text) { d.SetDlgItemText(id, CString(text)); }

    TreeOwnerStandIn owner;
};

TEST_F(ContactEditorTest, NumberFieldsSplitAtEveryNonDialCharacter) {
    struct Case {
        const char16_t* text;
        std::vector<std::string> numbers;
    } cases[] = {
        {u"10000,800,114", {"10000", "800", "114"}},
        {u", 138 0000 0000", {"138", "0000", "0000"}},
        {u"*9#,p12P-", {"*9#", "p12P"}},
        {u" ,-", {}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        CString rest(c.text);
        std::vector<std::string> got;
        for (CString n = CDlgAddUser::NextNumber(rest); !n.IsEmpty(); n = CDlgAddUser::NextNumber(rest))
            got.push_back(n.ToUtf8());
        EXPECT_EQ(got, c.numbers) << CString(c.text).ToUtf8();
    }
}

TEST_F(ContactEditorTest, AddingWritesTheContactAndItsNumbersByKind) {
    CUserInfo contact;
    const INT_PTR result = Edit(contact, 0, [&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, Lang(39));
        Type(d, Name, u"Ann");
        Type(d, Mobile, u"13800001111");
        Type(d, Fixed, u"010-1234567");
        Type(d, Extension, u"10000,800,114");
        Type(d, Age, u"41");
        Type(d, Occupation, std::u16string(120, u'x').c_str());
        Type(d, Note, u"line one\r\nline two");
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Numbers(u"Ann"),
              (std::vector<std::string>{"1:13800001111", "2:010", "2:1234567", "3:10000", "3:800", "3:114"}));
    EXPECT_EQ(contact.age, 41);
    EXPECT_EQ(contact.work1.GetLength(), 100);
    CAdoRecordU stored(&g_dbUser);
    stored.Open(CString(u"select * from UserB where name = ?"), {SqlParam(u"ann")});
    CUserInfo row;
    ASSERT_EQ(stored.Get(row), 1);
    EXPECT_EQ(row.work1.GetLength(), 100);
    EXPECT_EQ(row.context.ToUtf8(), "line one\r\nline two");
}

TEST_F(ContactEditorTest, RefusalsCloseWithCancelAndWriteNoNumbers) {
    CUserInfo existing;
    existing.name = CString(u"Ann");
    ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(existing), 1);
    struct Case {
        const char16_t* name;
        std::vector<CString> messages;
    } cases[] = {
        {u"", {}},                           // an empty name: no message
        {u"ANN", {Lang(210)}},               // the name is taken, in any case
        {u"x'); drop table UserP; --", {}},  // only a name, stored as typed
    };
    for (const Case& c : cases) {
        boxes.clear();
        CUserInfo contact;
        const INT_PTR result = Edit(contact, 0, [&](CDialog& d) {
            Type(d, Name, c.name);
            Type(d, Mobile, u"13800001111");
        });
        const bool stored = CString(c.name).GetLength() > 3;
        EXPECT_EQ(result, stored ? IDOK : IDCANCEL) << CString(c.name).ToUtf8();
        EXPECT_EQ(boxes, c.messages);
        EXPECT_EQ(Numbers(c.name).size(), stored ? 1u : 0u);
    }
    EXPECT_EQ(Numbers(u"Ann"), std::vector<std::string>{});
    EXPECT_EQ(Contacts(u"x'); drop table UserP; --"), 1);
}

TEST_F(ContactEditorTest, EditingShowsTheNumbersAndRenamingMovesThem) {
    CUserInfo contact;
    contact.name = CString(u"Ann");
    contact.male = 1;
    ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(contact), 1);
    for (auto [phone, kind] : {std::pair{u"13800001111", 0}, std::pair{u"800", 3}, std::pair{u"01012345", 2},
                               std::pair{u"13900002222", 1}, std::pair{u"9", 7}})
        ASSERT_EQ(CAdoRecordUP(&g_dbUser).Add({0, CString(u"Ann"), CString(phone), kind}), 1);
    CUserInfo other;
    other.name = CString(u"Bob");
    ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(other), 1);
    ASSERT_EQ(CAdoRecordUP(&g_dbUser).Add({0, CString(u"Bob"), CString(u"555"), 3}), 1);

    const INT_PTR result = Edit(contact, 1, [&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, Lang(40));
        EXPECT_EQ(Text(d, Mobile), "13800001111,13900002222");
        EXPECT_EQ(Text(d, Fixed), "01012345");
        EXPECT_EQ(Text(d, Extension), "800,9");
        EXPECT_EQ(dynamic_cast<CDlgAddUser&>(d).m_comboGender.GetCurSel(), 1);
        Type(d, Name, u"Anna");
        Type(d, Extension, u"800");
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Numbers(u"Ann"), std::vector<std::string>{});
    EXPECT_EQ(Numbers(u"Anna"),
              (std::vector<std::string>{"1:13800001111", "1:13900002222", "2:01012345", "3:800"}));
    EXPECT_EQ(Numbers(u"Bob"), std::vector<std::string>{"3:555"});
    EXPECT_EQ(Contacts(u"Ann"), 0);
    EXPECT_EQ(Contacts(u"Anna"), 1);
    EXPECT_NE(Log().find("name = Ann \n"), std::string::npos);

    // Renaming onto another contact's name is refused; the numbers stay where they were.
    contact.name = CString(u"Anna");
    EXPECT_EQ(Edit(contact, 1, [&](CDialog& d) { Type(d, Name, u"bob"); }), IDCANCEL);
    EXPECT_EQ(boxes, std::vector<CString>{Lang(211)});
    EXPECT_EQ(Numbers(u"Anna").size(), 4u);
}

TEST_F(ContactEditorTest, EnterConfirmsAndABadAgeKeepsTheFormOpen) {
    CUserInfo contact;
    CDlgAddUser form(&owner.tree, &contact, 0, &owner);
    const INT_PTR result = RunModal(form, [&](CDialog& d) {
        Type(d, Name, u"Ann");
        Type(d, Age, u"forty");
        Click(d, Ok);
        EXPECT_EQ(Contacts(u"Ann"), 0);  // refused by the exchange, nothing written
        Type(d, Age, u"40");
        ui_test::key(d.GetDlgItem(Name), VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Contacts(u"Ann"), 1);
}

TEST_F(ContactEditorTest, APresetNumberGoesToTheFieldOfItsShape) {
    m_Config.m_phoneList = {CString(u"114")};
    struct Case {
        const char16_t* preset;
        int field;
    } cases[] = {
        {u"13800001111", Mobile}, {u"23800001111", Fixed}, {u"123456", Fixed},
        {u"114", Fixed},          {u"800", Extension},     {u"", Extension},
    };
    for (const Case& c : cases) {
        CUserInfo contact;
        contact.presetphone = CString(c.preset);
        CDlgAddUser form(&owner.tree, &contact, 0, &owner);
        RunModal(form, [&](CDialog& d) {
            for (int id : {Mobile, Fixed, Extension})
                EXPECT_EQ(Text(d, id), id == c.field ? CString(c.preset).ToUtf8() : "")
                    << CString(c.preset).ToUtf8();
        });
    }
    m_Config.m_phoneList.clear();
}

TEST_F(ContactEditorTest, GroupsComeFromTheTreeWithoutTheDefaultGroup) {
    CListTreeBox& tree = owner.tree;
    CTreeBasicObject* work = tree.InsertItem(nullptr, CString(u"Work"), 0, 0);
    tree.InsertItem(work, CString(u"Sales"), 0, 0);
    tree.InsertItem(work, CString(u"Ann"), 1, 0);
    CTreeBasicObject* fallback = tree.InsertItem(nullptr, Lang(26), 0, 0);
    tree.InsertItem(fallback, CString(u"Hidden"), 0, 0);
    tree.InsertItem(nullptr, CString(u"Home"), 0, 0);
    m_Config.m_eg = CString(u"eg:8001");

    CUserInfo contact;
    contact.name = CString(u"Cy");
    contact.pgroup = CString(u"Work,Sales");
    ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(contact), 1);
    EXPECT_EQ(Edit(contact, 1,
                   [&](CDialog& d) {
                       auto& form = dynamic_cast<CDlgAddUser&>(d);
                       std::vector<std::string> groups;
                       for (int i = 0; i < form.m_comboGroup.GetCount(); ++i) {
                           CString g;
                           form.m_comboGroup.GetLBText(i, g);
                           groups.push_back(g.ToUtf8());
                       }
                       EXPECT_EQ(groups, (std::vector<std::string>{"Work", "Work,Sales", "Home"}));
                       EXPECT_EQ(form.m_comboGroup.GetCurSel(), 1);
                       EXPECT_EQ(Text(d, ExtensionHint), "eg:8001");
                       form.m_comboGroup.SetCurSel(2);
                   }),
              IDOK);
    EXPECT_EQ(contact.pgroup.ToUtf8(), "Home");
}

// Whatever group the form was opened with comes back from it unchanged, whether the list has it
// (chosen), spells it differently, or leaves it out (a group under the default group); a group
// typed in is taken as typed.
TEST_F(ContactEditorTest, TheGroupTheFormWasOpenedWithOrTypedInIsKept) {
    CListTreeBox& tree = owner.tree;
    CTreeBasicObject* work = tree.InsertItem(nullptr, CString(u"Work"), 0, 0);
    tree.InsertItem(work, CString(u"Sales"), 0, 0);
    CTreeBasicObject* fallback = tree.InsertItem(nullptr, Lang(26), 0, 0);
    tree.InsertItem(fallback, CString(u"Friends"), 0, 0);
    const CString underDefault = Lang(26) + CString(u",Friends");
    struct Case {
        CString opened;
        const char16_t* typed;  // null: the field is left alone
        int chosen;             // the entry chosen when the form opens
        CString saved;
    } cases[] = {
        {CString(u"Work,Sales"), nullptr, 1, CString(u"Work,Sales")},
        {underDefault, nullptr, -1, underDefault},
        {CString(u"work"), nullptr, -1, CString(u"work")},
        {CString(), nullptr, -1, CString()},
        {CString(u"Work"), u"Wo", 0, CString(u"Wo")},
        {CString(), u"Family,Cousins", -1, CString(u"Family,Cousins")},
    };
    for (int mode : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " group " + c.opened.ToUtf8());
            ASSERT_TRUE(g_dbUser.SqlExecute(CString(u"delete from UserB")));
            CUserInfo contact;
            contact.name = CString(u"Bob");
            contact.pgroup = c.opened;
            if (mode == 1) {
                ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(contact), 1);
            }
            CString shown;
            EXPECT_EQ(Edit(contact, mode,
                           [&](CDialog& d) {
                               auto& form = dynamic_cast<CDlgAddUser&>(d);
                               EXPECT_EQ(form.m_comboGroup.GetCurSel(), c.chosen);
                               form.m_comboGroup.GetWindowText(shown);
                               if (c.typed) {
                                   ui_test::activate(&form);
                                   form.m_comboGroup.SetFocus();
                                   form.m_comboGroup.SetWindowText(u"");
                                   ui_test::type_text(&form.m_comboGroup, CString(c.typed));
                               }
                           }),
                      IDOK);
            EXPECT_EQ(shown.ToUtf8(), c.opened.ToUtf8()) << "the field shows the group";
            EXPECT_EQ(contact.pgroup.ToUtf8(), c.saved.ToUtf8());
            CAdoRecordU stored(&g_dbUser);
            stored.Open(CString(u"select * from UserB where name = ?"), {SqlParam(CString(u"Bob"))});
            CUserInfo row;
            ASSERT_EQ(stored.Get(row), 1);
            EXPECT_EQ(row.pgroup.ToUtf8(), c.saved.ToUtf8());
        }
    }
}

TEST_F(ContactEditorTest, TheHomepageButtonOpensTheTrimmedAddress) {
    std::vector<std::string> opened;
    ui_hooks::set_url_opener([&](const CString& url) {
        opened.push_back(url.ToUtf8());
        return true;
    });
    CUserInfo contact;
    contact.fav = CString(u"  https://example.org/  ");
    Edit(
        contact, 0, [&](CDialog& d) { Click(d, OpenHomepage); }, IDCANCEL);
    contact.fav = CString(u"   ");
    Edit(
        contact, 0, [&](CDialog& d) { Click(d, OpenHomepage); }, IDCANCEL);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
}

// The homepage button opens an address without a scheme as a web address; one that still does
// not open (no web address, or nothing on the desktop opens it) is told with the address.
TEST_F(ContactEditorTest, TheHomepageButtonOpensABareAddressAndTellsWhatDoesNotOpen) {
    bool desktopOpens = true;
    std::vector<std::string> opened;
    ui_hooks::set_url_opener([&](const CString& url) {
        opened.push_back(url.ToUtf8());
        return desktopOpens;
    });
    struct Case {
        const char16_t* homepage;
        bool desktopOpens;
        std::vector<std::string> opened;
        bool told;
    } cases[] = {
        {u"www.example.com", true, {"http://www.example.com"}, false},
        {u" example.org ", true, {"http://example.org"}, false},
        {u"http://example.net/", true, {"http://example.net/"}, false},
        {u"www.example.com", false, {"http://www.example.com"}, true},
        {u"not an address", true, {}, true},
        {u"file:///etc/passwd", true, {}, true},
        {nullptr, true, {"http://typed.example.com"}, false},  // typed into the field after opening
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.homepage ? CString(c.homepage).ToUtf8() : "typed");
        opened.clear();
        boxes.clear();
        desktopOpens = c.desktopOpens;
        CUserInfo contact;
        if (c.homepage) contact.fav = CString(c.homepage);
        Edit(
            contact, 0,
            [&](CDialog& d) {
                if (!c.homepage) Type(d, Homepage, u"typed.example.com");
                Click(d, OpenHomepage);
            },
            IDCANCEL);
        EXPECT_EQ(opened, c.opened);
        if (c.told) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], Lang(333) + CString(u"\n") + CString(c.homepage).Trim());
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
    EXPECT_FALSE(Lang(333).IsEmpty());
}

// The gender list comes in the form's language, and a flag it has no entry for (2, unknown, as
// spreadsheet imports give it) survives an edit that leaves the list alone.
TEST_F(ContactEditorTest, TheGenderFlagRoundTripsInEveryLanguage) {
    for (int language : {kLangChinese, kLangEnglish, kLangChineseTraditional, kLangTurkish}) {
        ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(language)), 0);
        for (int flag : {0, 1, 2}) {
            SCOPED_TRACE("language " + std::to_string(language) + " flag " + std::to_string(flag));
            CUserInfo contact;
            contact.name = CString(u"Ann");
            contact.male = flag;
            ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(contact), 1);
            std::vector<std::string> entries;
            int shown = -2;
            EXPECT_EQ(Edit(contact, 1,
                           [&](CDialog& d) {
                               CComboBox& gender = dynamic_cast<CDlgAddUser&>(d).m_comboGender;
                               for (int i = 0; i < gender.GetCount(); ++i) {
                                   CString text;
                                   gender.GetLBText(i, text);
                                   entries.push_back(text.ToUtf8());
                               }
                               shown = gender.GetCurSel();
                           }),
                      IDOK);
            EXPECT_EQ(entries, (std::vector<std::string>{Lang(35).ToUtf8(), Lang(36).ToUtf8()}));
            EXPECT_FALSE(Lang(35).IsEmpty());
            EXPECT_EQ(shown, flag < 2 ? flag : -1);
            CAdoRecordU stored(&g_dbUser);
            stored.Open(CString(u"select * from UserB where name = ?"), {SqlParam(CString(u"Ann"))});
            CUserInfo back;
            ASSERT_TRUE(stored.HasRow() && stored.Get(back));
            EXPECT_EQ(back.male, flag);
            EXPECT_EQ(contact.male, flag);
            stored.Close();
            ASSERT_TRUE(g_dbUser.SqlExecute(CString(u"delete from UserB")));
        }
    }
    // Choosing an entry still changes an unknown flag.
    ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(kLangEnglish)), 0);
    CUserInfo contact;
    contact.name = CString(u"Bob");
    contact.male = 2;
    ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(contact), 1);
    Edit(contact, 1, [&](CDialog& d) { dynamic_cast<CDlgAddUser&>(d).m_comboGender.SetCurSel(1); });
    EXPECT_EQ(contact.male, 1);
}

}  // namespace
