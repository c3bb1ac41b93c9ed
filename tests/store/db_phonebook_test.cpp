#include <gtest/gtest.h>

#include "db_fixture.h"
#include "store/ado_record_u.h"
#include "store/config.h"

class DbPhoneBook : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        OpenNew(db, "dbU.mdb");
        saved1 = m_Config.m_phonebook1.Get();
        saved2 = m_Config.m_phonebook2.Get();
        m_Config.m_phonebook1 = CString();
        m_Config.m_phonebook2 = CString();
    }
    void TearDown() override {
        m_Config.m_phonebook1 = saved1;
        m_Config.m_phonebook2 = saved2;
        DbTest::TearDown();
    }
    void CreateTables() {
        CAdoRecordU(&db).CreateTable();
        CAdoRecordUP(&db).CreateTable();
    }
    std::vector<std::string> Rows(const char16_t* sql, const SqlParams& params = {}) {
        CAdoRecordUP rs(&db);
        rs.Open(sql, params);
        std::vector<std::string> out;
        for (PhoneRecord p; rs.Get(p); rs.MoveNext())
            out.push_back(p.name.ToUtf8() + ":" + p.phone.ToUtf8() + ":" + std::to_string(p.phone_type));
        return out;
    }
    static CUserInfo Contact(const char16_t* name) {
        CUserInfo c;
        c.name = name;
        c.age = 30;
        c.male = 1;
        c.pgroup = u"客户,北京";
        c.hcall = u"123";
        c.email = u"a@b.c";
        c.gnumber = u"G7";
        return c;
    }
    CAdoDb db;
    CString saved1, saved2;
};

TEST_F(DbPhoneBook, DefaultContactsOfANewPhoneBook) {
    struct Case {
        const char16_t* phonebook1;
        const char16_t* phonebook2;
        std::vector<std::string> numbers;
        int contacts;
    } cases[] = {
        {u"Service:4001:4002", u"", {"Service:4001:0", "Service:4002:0"}, 1},
        {u"Service:4001::4002:", u"", {"Service:4001:0", "Service:4002:0"}, 1},
        {u"Service", u"", {}, 0},
        {u"Service:4001", u"Sales:5001", {"Service:4001:0", "Sales:5001:0"}, 2},
        {u"O'Neil:1'; drop table UserP; --", u"", {"O'Neil:1'; drop table UserP; --:0"}, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.phonebook1).ToUtf8());
        CAdoDb fresh;
        OpenNew(fresh, "fresh" + std::to_string(n++) + ".mdb");
        m_Config.m_phonebook1 = CString(c.phonebook1);
        m_Config.m_phonebook2 = CString(c.phonebook2);
        CAdoRecordU(&fresh).CreateTable();
        CAdoRecordUP(&fresh).CreateTable();
        EXPECT_EQ(Scalar(fresh, u"select count(*) from UserB"), std::to_string(c.contacts));
        CAdoRecordUP rs(&fresh);
        rs.Open(u"select * from UserP order by id");
        std::vector<std::string> got;
        for (PhoneRecord p; rs.Get(p); rs.MoveNext())
            got.push_back(p.name.ToUtf8() + ":" + p.phone.ToUtf8() + ":" + std::to_string(p.phone_type));
        EXPECT_EQ(got, c.numbers);
    }
}

TEST_F(DbPhoneBook, ExistingPhoneBookGetsNoDefaultsAgain) {
    CreateTables();
    m_Config.m_phonebook1 = CString(u"Service:4001");
    CreateTables();
    EXPECT_EQ(Count(LogText(), "CAdoDb::SqlExecute error"), 0) << "nothing to make, nothing fails\n"
                                                               << LogText();
    EXPECT_EQ(Scalar(db, u"select count(*) from UserB"), "0");
    EXPECT_EQ(Scalar(db, u"select count(*) from UserP"), "0");
    EXPECT_EQ(Scalar(db, u"select count(*) from sqlite_master where type = 'index' and tbl_name = 'UserP'"),
              "1");
}

TEST_F(DbPhoneBook, UpgradesOldTablesOneColumnAtATime) {
    db.SqlExecute(
        u"CREATE TABLE UserB (id INTEGER PRIMARY KEY AUTOINCREMENT, name varchar(50) NOT NULL COLLATE "
        u"NOCASE UNIQUE, male INTEGER, age int, context ntext, pgroup ntext, hcall varchar(20), "
        u"work1 varchar(100), area varchar(100))");
    db.SqlExecute(
        u"CREATE TABLE UserP (id INTEGER PRIMARY KEY AUTOINCREMENT, name varchar(50) COLLATE NOCASE, "
        u"phone varchar(40))");
    db.SqlExecute(u"INSERT INTO UserB (name, pgroup, hcall) VALUES ('Old', '', '')");
    db.SqlExecute(u"INSERT INTO UserP (name, phone) VALUES ('Old', '100')");
    CreateTables();
    EXPECT_EQ(Count(LogText(), "CAdoDb::SqlExecute error"), 0) << "only what is missing is added\n"
                                                               << LogText();
    for (const char16_t* column : {u"addr", u"company", u"email", u"qq", u"fav", u"gnumber"})
        EXPECT_EQ(
            Scalar(db, u"select count(*) from pragma_table_info('UserB') where name = ?", {CString(column)}),
            "1")
            << CString(column).ToUtf8();
    EXPECT_EQ(Scalar(db, u"select count(*) from pragma_table_info('UserP') where name = 'phone_type'"), "1");
    // Callers are looked up by phone for every call and every shown record: the old file gets the index.
    EXPECT_EQ(Scalar(db,
                     u"select count(*) from sqlite_master where type = 'index' and tbl_name = 'UserP' "
                     u"and sql like '%(phone)%'"),
              "1");
    // The old rows read with NULL in the new columns: empty texts and kind 0.
    CAdoRecordU contacts(&db);
    contacts.Open(u"select * from UserB");
    CUserInfo c = Contact(u"stale");
    ASSERT_EQ(contacts.Get(c), 1);
    EXPECT_EQ(c.name, CString(u"Old"));
    EXPECT_EQ(c.gnumber, CString());
    EXPECT_EQ(c.age, 0);
    EXPECT_EQ(Rows(u"select * from UserP"), (std::vector<std::string>{"Old:100:0"}));
}

TEST_F(DbPhoneBook, AddStoresHcall800AndRefusesANameInAnyCase) {
    CreateTables();
    CAdoRecordU table(&db);
    ASSERT_EQ(table.Add(Contact(u"Anna")), 1);
    EXPECT_EQ(table.Add(Contact(u"anna")), 0);
    EXPECT_EQ(table.Add(Contact(u"ANNA")), 0);
    EXPECT_EQ(Count(LogText(), "CAdoRecordU::Add exception ["), 2);
    table.Open(u"select * from UserB where name = ?", {CString(u"aNNa")});
    CUserInfo c;
    c.presetphone = u"555";
    ASSERT_EQ(table.Get(c), 1);
    EXPECT_EQ(c.name, CString(u"Anna"));
    EXPECT_EQ(c.hcall, CString(u"800"));
    EXPECT_EQ(c.pgroup, CString(u"客户,北京"));
    EXPECT_EQ(c.email, CString(u"a@b.c"));
    EXPECT_EQ(c.gnumber, CString(u"G7"));
    EXPECT_EQ(c.age, 30);
    EXPECT_EQ(c.male, 1);
    EXPECT_EQ(c.presetphone, CString(u"555"));  // not a column
}

TEST_F(DbPhoneBook, UpdateReportsWhetherAContactWasRewritten) {
    CreateTables();
    CAdoRecordU table(&db);
    table.Add(Contact(u"Anna"));
    table.Add(Contact(u"Bea"));
    CUserInfo renamed = Contact(u"Anne");
    renamed.context = u"moved";
    EXPECT_EQ(table.Update(renamed, CString(u"nobody")), 0);
    EXPECT_EQ(table.Update(renamed, CString(u"anna")), 1);
    EXPECT_EQ(Scalar(db, u"select context from UserB where name = 'Anne'"), "moved");
    EXPECT_EQ(table.Update(Contact(u"bea"), CString(u"Anne")), 0);  // the new name is taken
    EXPECT_EQ(Count(LogText(), "CAdoRecordU::Update exception ["), 1);
    EXPECT_EQ(Scalar(db, u"select count(*) from UserB"), "2");
}

TEST_F(DbPhoneBook, NumbersAndTheLookupsOfTheProgram) {
    CreateTables();
    CAdoRecordUP numbers(&db);
    struct P {
        const char16_t* name;
        const char16_t* phone;
        int type;
    } rows[] = {{u"Anna", u"13800138000", 1},
                {u"Bea", u"010-38000", 2},
                {u"Cleo", u"138000", 0},
                {u"Anna", u"4001", 3}};
    for (const auto& r : rows) ASSERT_EQ(numbers.Add(PhoneRecord{0, r.name, r.phone, r.type}), 1);
    db.SqlExecute(u"update UserP set phone_type = NULL where phone = '4001'");
    EXPECT_EQ(Rows(u"select * from UserP where right(phone, 6) = ? order by len(phone) asc, id desc",
                   {CString(u"138000")}),
              (std::vector<std::string>{"Cleo:138000:0", "Anna:13800138000:1"}));
    EXPECT_EQ(Rows(u"select * from UserP where right(phone, 5) = ? order by len(phone) asc, id desc",
                   {CString(u"38000")}),
              (std::vector<std::string>{"Cleo:138000:0", "Bea:010-38000:2", "Anna:13800138000:1"}));
    EXPECT_EQ(Rows(u"select * from UserP where name = ? and (phone_type = 1 or phone_type is null or "
                   u"phone_type = 0) "
                   u"order by id desc",
                   {CString(u"anna")}),
              (std::vector<std::string>{"Anna:4001:0", "Anna:13800138000:1"}));
    EXPECT_EQ(db.SqlExecute(u"delete from UserP where name = ?", {CString(u"ANNA")}), 1);
    EXPECT_EQ(Scalar(db, u"select count(*) from UserP"), "2");
}

// The contact tree lists groups in pgroup order, and names in name order, letter case aside.
TEST_F(DbPhoneBook, ListingsOrderNamesAndGroupsWithoutRegardToCase) {
    CreateTables();
    CAdoRecordU table(&db);
    const std::pair<const char16_t*, const char16_t*> contacts[] = {
        {u"bob", u"beta"}, {u"Carl", u"Alpha"}, {u"amy", u"gamma,x"}, {u"Dora", u"Delta"}};
    for (const auto& [name, group] : contacts) {
        CUserInfo c = Contact(name);
        c.pgroup = group;
        ASSERT_EQ(table.Add(c), 1);
    }
    auto listing = [&](const char16_t* sql, CString CUserInfo::*field) {
        CAdoRecordU rs(&db);
        rs.Open(sql);
        std::vector<std::string> out;
        for (CUserInfo c; rs.Get(c); rs.MoveNext()) out.push_back((c.*field).ToUtf8());
        return out;
    };
    EXPECT_EQ(listing(u"select * from UserB order by pgroup", &CUserInfo::pgroup),
              (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma,x"}));
    EXPECT_EQ(listing(u"select * from UserB order by name", &CUserInfo::name),
              (std::vector<std::string>{"amy", "bob", "Carl", "Dora"}));
}
