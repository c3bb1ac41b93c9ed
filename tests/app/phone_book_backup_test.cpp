// The phone book's backup, restore and merge on real SQLite files under a data root of its own,
// and the contact commands of the record list, against a main window stand-in with a real tree.

#include <memory>
#include <optional>

#include "app/PhoneBookBackup.h"
#include "app/PhoneBookHost.h"
#include "dialog_fixture.h"
#include "dialogs/user_choose_dialog.h"
#include "phone_book_host_window.h"
#include "phone_book_rows.h"
#include "platform/ado/ado.h"
#include "platform/base/clock.h"
#include "platform/ui/shell.h"
#include "store/ado_record_u.h"

namespace {

class FixedDay : public plat::Clock {
  public:
    uint32_t tick_ms() override { return 0; }
    plat::LocalTime local_time() override { return {2018, 3, 5, 9, 7, 1, 0, 1}; }
    int64_t unix_seconds() override { return 0; }
    void sleep_ms(int) override {}
};

// The main window's side: its contact list, a real tree, the record-list row and the contact form.
class Window : public PhoneBookHostWindow {
  public:
    void LoadPersons() override {
        calls.push_back("LoadPersons");
        PhoneBookHostWindow::LoadPersons();
    }
    int GetRecordMenuRow() const override { return row; }
    CString GetRecordCell(int r, int column) const override {
        EXPECT_EQ(r, row);
        return column == 4 ? recordName : column == 6 ? recordNumber : CString(u"?");
    }
    void LoadContacts() override { calls.push_back("LoadContacts"); }
    void AddContactsToTree() override {
        calls.push_back("AddContactsToTree");
        for (CUserInfo* c : contacts) AddContactToTree(c);
    }
    void RemoveContactObject(CUserInfo*) override { ADD_FAILURE() << "not a command of the phone book"; }
    void ReloadCurrentPage() override { calls.push_back("ReloadCurrentPage"); }
    INT_PTR ShowContactEditor(CListTreeBox* t, CUserInfo* c, int mode) override {
        EXPECT_EQ(t, &tree);
        editorSaw.push_back(std::to_string(mode) + ":" + c->presetphone.ToUtf8());
        if (editorAnswer == IDOK && mode == 0) c->name = CString(u"New one");
        return editorAnswer;
    }

    int TreeCount() const { return tree.GetChildCount(nullptr); }

    std::vector<std::string> calls, editorSaw;
    int row = -1;
    CString recordName, recordNumber;
    INT_PTR editorAnswer = IDOK;
};

class PhoneBookBackupTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_Config.m_phonebook1 = CString();
        m_Config.m_phonebook2 = CString();
        ASSERT_TRUE(plat::make_dirs(At("database")));
        ASSERT_TRUE(MakePhoneBook(CPhoneBookBackup::PhoneBookPath(), {{u"Ann", u"1001"}, {u"Bob", u"1002"}}));
        ASSERT_EQ(OpenUser(CPhoneBookBackup::PhoneBookPath()), 1);
        window = std::make_unique<Window>();
        window->LoadPersons();
        window->AddContactsToTree();
        window->calls.clear();
        ui_hooks::set_message_box_answerer([this](const CString& text, const CString& caption, UINT type) {
            shown.push_back(text.ToUtf8() + "|" + caption.ToUtf8() + "|" + std::to_string(type & 0xF0));
            return IDOK;
        });
        ui_hooks::set_file_chooser([this](BOOL open, const CString& filter, const CString& name) {
            asked.push_back(std::string(open ? "open " : "save ") + name.ToUtf8() + " " + filter.ToUtf8());
            return chosen;
        });
    }
    void TearDown() override {
        ui_hooks::set_file_chooser({});
        window.reset();
        g_dbUser.Close();
        DialogTest::TearDown();
    }

    static int OpenUser(const std::string& path) {
        return g_dbUser.OpenAccessDatabase(CString::FromUtf8(path), CString(), CString());
    }
    // A phone book file with one number per contact.
    static bool MakePhoneBook(const std::string& path,
                              const std::vector<std::pair<const char16_t*, const char16_t*>>& rows) {
        CAdoDb db;
        if (!CreatePhoneBook(db, path)) return false;
        for (const auto& [name, phone] : rows) {
            CUserInfo c;
            c.name = CString(name);
            PhoneRecord p;
            p.name = c.name;
            p.phone = CString(phone);
            p.phone_type = 2;
            if (!CAdoRecordU(&db).Add(c) || !CAdoRecordUP(&db).Add(p)) return false;
        }
        return true;
    }
    static std::vector<std::string> Numbers() { return PhoneBookNumbers(g_dbUser); }
    static int Contacts() {
        CAdoRecordU rows(&g_dbUser);
        rows.Open(CString(u"select * from UserB"));
        return rows.GetRecordCount();
    }
    std::string Box(int text, int icon) const {
        return Lang(text).ToUtf8() + "|" + Lang(82).ToUtf8() + "|" + std::to_string(icon);
    }

    std::unique_ptr<Window> window;
    CPhoneBookBackup& Commands() {
        if (!commands) commands = std::make_unique<CPhoneBookBackup>(window.get());
        return *commands;
    }
    std::unique_ptr<CPhoneBookBackup> commands;
    std::optional<CString> chosen;
    std::vector<std::string> shown, asked;
};

TEST_F(PhoneBookBackupTest, BackupProposesTheDaysNameAndCopiesThePhoneBook) {
    FixedDay day;
    plat::set_clock_for_testing(&day);
    struct Case {
        std::optional<std::string> target;
        int message;  // 0: none
    } cases[] = {
        {At("saved.mdb"), 178}, {At("no-such-folder/saved.mdb"), 177}, {std::nullopt, 0},  // cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.value_or("cancel"));
        shown.clear();
        asked.clear();
        chosen = c.target ? std::optional<CString>(CString::FromUtf8(*c.target)) : std::nullopt;
        Commands().OnBackupPhoneBook();
        EXPECT_EQ(asked,
                  std::vector<std::string>{"save phone-book-2018-03-05.mdb Mdb Files (*.mdb)|*.mdb||"});
        EXPECT_EQ(shown, c.message ? std::vector<std::string>{Box(
                                         c.message, c.message == 177 ? MB_ICONERROR : MB_ICONINFORMATION)}
                                   : std::vector<std::string>{});
    }
    plat::set_clock_for_testing(nullptr);

    CAdoDb copy;
    ASSERT_EQ(copy.OpenAccessDatabase(CString::FromUtf8(At("saved.mdb")), CString(), CString()), 1);
    CAdoRecordU rows(&copy);
    rows.Open(CString(u"select * from UserB"));
    EXPECT_EQ(rows.GetRecordCount(), 2);
    EXPECT_EQ(CPhoneBookBackup::BackupFileName(0, 0, 0).ToUtf8(), "phone-book-00-00-00.mdb");
}

TEST_F(PhoneBookBackupTest, RestoreReplacesThePhoneBookAndReloadsTheContacts) {
    ASSERT_TRUE(MakePhoneBook(At("backup.mdb"), {{u"Cy", u"2001"}, {u"Di", u"2002"}, {u"Ed", u"2003"}}));
    chosen = CString::FromUtf8(At("backup.mdb"));
    Commands().OnRestorePhoneBook();

    EXPECT_EQ(shown, std::vector<std::string>{Box(181, MB_ICONINFORMATION)});
    EXPECT_EQ(asked, std::vector<std::string>{"open  Mdb Files (*.mdb)|*.mdb||"});
    ASSERT_TRUE(g_dbUser.IsOpen());
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"Cy:2001:2", "Di:2002:2", "Ed:2003:2"}));
    EXPECT_EQ(window->Names(), (std::vector<std::string>{"Cy", "Di", "Ed"})) << "the old records are freed";
    EXPECT_EQ(window->TreeCount(), 3) << "the tree was emptied before the refill";
    EXPECT_EQ(window->calls, (std::vector<std::string>{"LoadContacts", "LoadPersons", "AddContactsToTree"}));
}

TEST_F(PhoneBookBackupTest, AFileThatIsNoDatabaseChangesNothing) {
    WriteFile(At("notes.mdb"), "just some text, no database at all\n");
    WriteFile(At("empty.mdb"), "");
    plat::ado::Connection::create_file(At("bare.mdb"));  // a database, but no phone book
    {
        CAdoDb other;
        ASSERT_EQ(other.OpenAccessDatabase(CString::FromUtf8(At("bare.mdb")), CString(), CString()), 1);
        ASSERT_EQ(other.SqlExecute(CString(u"create table Record (id INTEGER PRIMARY KEY AUTOINCREMENT)")),
                  1);
    }
    struct Case {
        std::string path;
        bool restore;
    } cases[] = {{At("notes.mdb"), true},    {At("empty.mdb"), true},  {At("missing.mdb"), true},
                 {At("bare.mdb"), true},     {At("notes.mdb"), false}, {At("empty.mdb"), false},
                 {At("missing.mdb"), false}, {At("bare.mdb"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.restore ? " restore" : " import"));
        shown.clear();
        chosen = CString::FromUtf8(c.path);
        if (c.restore)
            Commands().OnRestorePhoneBook();
        else
            Commands().OnImportPhoneBook();
        EXPECT_EQ(shown,
                  std::vector<std::string>{c.restore ? Box(179, MB_ICONERROR) : Box(306, MB_ICONERROR)});
        EXPECT_EQ(Numbers(), (std::vector<std::string>{"Ann:1001:2", "Bob:1002:2"}));
        EXPECT_EQ(window->Names(), (std::vector<std::string>{"Ann", "Bob"}));
        EXPECT_EQ(window->TreeCount(), 2);
        EXPECT_FALSE(plat::file_exists(At("missing.mdb")));
    }
    EXPECT_EQ(ReadFile(At("notes.mdb")), "just some text, no database at all\n");
}

TEST_F(PhoneBookBackupTest, ImportAddsNewContactsAndOnlyMissingNumbers) {
    ASSERT_TRUE(
        MakePhoneBook(At("other.mdb"), {{u"ann", u"1001"}, {u"Bob", u"1099"}, {u"O'Neil", u"x' or '1'='1"}}));
    {
        CAdoDb other;
        ASSERT_EQ(other.OpenAccessDatabase(CString::FromUtf8(At("other.mdb")), CString(), CString()), 1);
        ASSERT_EQ(other.SqlExecute(CString(u"update UserB set company = ? where name = ?"),
                                   {CString(std::u16string(150, u'c').c_str()), CString(u"O'Neil")}),
                  1);
        PhoneRecord extra;
        extra.name = CString(u"Ann");  // a number for a contact that exists already
        extra.phone = CString(u"1003");
        extra.phone_type = 3;
        ASSERT_EQ(CAdoRecordUP(&other).Add(extra), 1);
    }
    chosen = CString::FromUtf8(At("other.mdb"));
    Commands().OnImportPhoneBook();

    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Contacts(), 3) << "existing contacts (in any letter case) are not added again";
    EXPECT_EQ(window->Names(), (std::vector<std::string>{"Ann", "Bob", "O'Neil"}));
    EXPECT_EQ(window->TreeCount(), 3);
    EXPECT_EQ(window->contacts.back()->company.GetLength(), 100) << "the list's copy is cut";
    // "ann:1001" matches Ann's number without case; Bob's second number and the new ones are added.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"Ann:1001:2", "Bob:1002:2", "Bob:1099:2",
                                                   "O'Neil:x' or '1'='1:2", "Ann:1003:3"}));
}

TEST_F(PhoneBookBackupTest, ImportingThePhoneBookItselfAddsNothing) {
    chosen = CString::FromUtf8(CPhoneBookBackup::PhoneBookPath());
    Commands().OnImportPhoneBook();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"Ann:1001:2", "Bob:1002:2"}));
    EXPECT_EQ(window->Names(), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(PhoneBookBackupTest, AddAsNewContactFromARecord) {
    struct Case {
        int row;
        const char16_t* name;
        INT_PTR answer;
        std::vector<std::string> editor, shown, calls, names;
    } cases[] = {
        {-1, u"", IDOK, {}, {}, {}, {"Ann", "Bob"}},
        {2, u"Ann", IDOK, {}, {Box(182, MB_ICONINFORMATION)}, {}, {"Ann", "Bob"}},
        {2, u"", IDCANCEL, {"0:13800001111"}, {}, {}, {"Ann", "Bob"}},
        {2, u"", IDOK, {"0:13800001111"}, {}, {"ReloadCurrentPage"}, {"Ann", "Bob", "New one"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        window->row = c.row;
        window->recordName = CString(c.name);
        window->recordNumber = CString(u"13800001111");
        window->editorAnswer = c.answer;
        window->editorSaw.clear();
        window->calls.clear();
        shown.clear();
        Commands().OnAddAsNewContact();
        EXPECT_EQ(window->editorSaw, c.editor);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(window->calls, c.calls);
        EXPECT_EQ(window->Names(), c.names);
        EXPECT_EQ(window->TreeCount(), int(c.names.size()));
    }
    EXPECT_TRUE(window->contacts.back()->presetphone.IsEmpty());
}

TEST_F(PhoneBookBackupTest, AppendToAChosenContact) {
    window->row = 0;
    window->recordNumber = CString(u"5550123");
    struct Case {
        const char16_t* name;
        bool choose;
        INT_PTR answer;
        std::vector<std::string> editor, shown, calls;
    } cases[] = {
        {u"Bob", true, IDOK, {}, {Box(182, MB_ICONINFORMATION)}, {}},
        {u"", false, IDOK, {}, {}, {}},
        {u"", true, IDCANCEL, {"1:5550123"}, {}, {}},
        {u"", true, IDOK, {"1:5550123"}, {}, {"LoadContacts", "AddContactsToTree", "ReloadCurrentPage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choose);
        window->recordName = CString(c.name);
        window->editorAnswer = c.answer;
        window->editorSaw.clear();
        window->calls.clear();
        shown.clear();
        ui_hooks::set_modal_dialog_answerer([&](CDialog& d) {
            auto& chooser = dynamic_cast<CDlgUserChoose&>(d);
            HTREEITEM group = chooser.m_tree.GetRootItem();
            chooser.m_tree.SelectItem(c.choose ? chooser.m_tree.GetChildItem(group) : group);
            Click(d, IDOK);
        });
        Commands().OnAppendToContact();
        ui_hooks::set_modal_dialog_answerer({});
        EXPECT_EQ(window->editorSaw, c.editor);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(window->calls, c.calls);
        for (CUserInfo* contact : window->contacts) EXPECT_TRUE(contact->presetphone.IsEmpty());
        EXPECT_EQ(window->TreeCount(), 2);
    }
}

}  // namespace
