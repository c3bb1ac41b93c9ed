#include <gtest/gtest.h>

#include <thread>

#include "db_fixture.h"
#include "location_db_writer.h"
#include "store/ado_record_r.h"
#include "store/ado_record_u.h"

// Every SQL text the program's callers build, with their values as parameters, runs on the real
// tables: a text the translation or the engine cannot take would fail here, not in a dialog.
class DbSqlTexts : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        OpenNew(record, "dbR.mdb");
        OpenNew(user, "dbU.mdb");
        WriteLocationDatabase(At("data.dat"),
                              LocationRows{{{"1380013", "北京市"}}, {{"010", "北京市"}}, {{"001", "美国"}}});
        ASSERT_EQ(location.OpenAccessDatabase(CString::FromUtf8(At("data.dat")), CString(), CString()), 1);
        CAdoRecordR(&record).CreateTable();
        CAdoRecordU(&user).CreateTable();
        CAdoRecordUP(&user).CreateTable();
        CRecordObject r;
        r.fsk = u"13800138000";
        r.record_time_start = COleDateTime(2024, 1, 5, 10, 0, 0);
        CAdoRecordR(&record).Add(r);
        CUserInfo c;
        c.name = u"Anna";
        CAdoRecordU(&user).Add(c);
        CAdoRecordUP(&user).Add(PhoneRecord{0, u"Anna", u"13800138000", 1});
    }
    CAdoDb record, user, location;
};

TEST_F(DbSqlTexts, EveryQueryOfTheProgramRuns) {
    const CString name(u"Anna"), phone(u"13800138000");
    struct Case {
        CAdoDb* db;
        const char16_t* sql;
        SqlParams params;
        int rows;
    } cases[] = {
        {&user, u"select * from UserB order by name", {}, 1},
        {&user, u"select * from UserB order by pgroup", {}, 1},
        {&user, u"select * from UserB", {}, 1},
        {&user, u"select * from UserB where name = ?", {name}, 1},
        {&user, u"select * from UserP", {}, 1},
        {&user, u"select * from UserP where phone = ?", {phone}, 1},
        {&user, u"select * from UserP where phone = ? order by id desc", {phone}, 1},
        {&user, u"select * from UserP where phone = ? and name = ?", {phone, name}, 1},
        {&user, u"select * from UserP where name = ?", {name}, 1},
        {&user, u"select * from UserP where name = ? order by id desc", {name}, 1},
        {&user,
         u"select * from UserP where right(phone, 6) = ? order by len(phone) asc, id desc",
         {CString(u"138000")},
         1},
        {&user,
         u"select * from UserP where right(phone, 5) = ? order by len(phone) asc,id desc",
         {CString(u"38000")},
         1},
        {&user, u"select * from UserP where right(phone, 5) = ? order by len(phone)", {CString(u"38000")}, 1},
        {&user,
         u"select * from UserP where name = ? and (phone_type = 1 or phone_type is null or phone_type = 0) "
         u"order by id desc",
         {name},
         1},
        {&user, u"select * from UserP where name = ? and phone_type = 2 order by id desc", {name}, 0},
        {&user, u"select * from UserP where name = ? and phone_type = 3 order by id desc", {name}, 0},
        {&record,
         u"select * from Record where record_time_start >= #2024-1-5 0:0:0# and record_time_start <= "
         u"#2024-1-5 23:59:59# "
         u"order by record_time_start desc ",
         {},
         1},
        {&record, u"select top 30 * from Record order by record_time_start desc ", {}, 1},
        {&record, u"select * from Record order by record_time_start", {}, 1},
        // The query form: nothing filled in, and each kind of call.
        {&record, u"select * from Record  order by record_time_start", {}, 1},
        {&record, u"select * from Record where call_direction = 0 order by record_time_start", {}, 1},
        {&record, u"select * from Record where call_direction = 1 order by record_time_start", {}, 0},
        {&record,
         u"select * from Record where talked_time = 0 and call_direction = 0 order by record_time_start",
         {},
         1},
        {&record,
         u"select * from Record where fsk LIKE ? and ( fsk like ? or fsk = ?) and context LIKE ? and "
         u"record_time_start >= "
         u"#2024-1-1 0:0:0# and record_time_start <= #2024-1-31 23:59:59# order by record_time_start",
         {CString(u"%138%"), CString(u"%13800138000%"), CString(u"4001"), CString(u"%%")},
         1},
        {&record, u"select * from Record where  ( fsk = ? or fsk = ?)", {phone, CString(u"4001")}, 1},
        {&location, u"select * from list1 where num = ?", {CString(u"1380013")}, 1},
        {&location, u"select * from list2 where num = ?", {CString(u"010")}, 1},
        {&location,
         u"select * from list2 where left(num, 3) = ? order by len(num) desc ",
         {CString(u"010")},
         1},
        {&location,
         u"select * from list3 where left(num, 3) = ? order by len(num) desc ",
         {CString(u"001")},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.sql).ToUtf8());
        CAdoRecordBase rs(c.db);
        ASSERT_NE(rs.Open(c.sql, c.params), nullptr);
        EXPECT_EQ(rs.GetRecordCount(), c.rows);
    }
    EXPECT_EQ(Count(LogText(), "error"), 0) << LogText();
}

// Texts the callers build for a contact without numbers or an unset date: the query fails, is
// logged, and the cursor reads as empty.
TEST_F(DbSqlTexts, QueriesTheProgramLetsFailAreRefused) {
    const char16_t* texts[] = {
        u"select * from Record where ",
        u"select * from Record where () order by record_time_start",
        u"select * from Record where record_time_start >= #-1--1--1 0:0:0# and record_time_start <= "
        u"#-1--1--1 23:59:59# order by record_time_start",
    };
    for (const char16_t* sql : texts) {
        SCOPED_TRACE(CString(sql).ToUtf8());
        std::string before = LogText();
        CAdoRecordR rs(&record);
        EXPECT_EQ(rs.Open(sql), nullptr);
        EXPECT_EQ(rs.HasRow(), 0);
        EXPECT_EQ(rs.GetRecordCount(), 0);
        EXPECT_EQ(Count(LogText().substr(before.size()), "CAdoDb::SqlExecute error ["), 1);
    }
}

TEST_F(DbSqlTexts, EveryStatementOfTheProgramRuns) {
    const CString name(u"Anna");
    CAdoRecordR(&record).Add(CRecordObject());  // id 2
    struct Case {
        CAdoDb* db;
        const char16_t* sql;
        SqlParams params;
    } cases[] = {
        {&user, u"update UserB set pgroup = ? where name = ?", {CString(u"客户"), name}},
        {&user, u"INSERT INTO UserB(name, pgroup, hcall) VALUES(?, '', '')", {CString(u"Bea")}},
        {&user, u"INSERT INTO UserP(name, phone) VALUES(?, ?)", {CString(u"Bea"), CString(u"4001")}},
        {&user, u"delete from UserP where name = ?", {name}},
        {&user, u"delete from UserB where name = ?", {name}},
        {&record, u"delete from record where id = ?", {1}},
        {&record, u"delete from record where id = ?", {CString(u"2")}},  // the list cell's text
        {&location, u"delete from list1 where num = ?", {CString(u"1380013")}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.db->SqlExecute(c.sql, c.params), 1) << CString(c.sql).ToUtf8();
    EXPECT_EQ(Scalar(user, u"select count(*) from UserB"), "1");
    EXPECT_EQ(Scalar(user, u"select pgroup from UserB"), "");
    EXPECT_EQ(Scalar(record, u"select count(*) from Record"), "0");
    EXPECT_EQ(Scalar(location, u"select count(*) from list1"), "0");
}

// The call-report path appends from one thread while the UI thread walks the list on the same
// connection.
TEST_F(DbSqlTexts, AppendAndWalkOnOneConnectionFromTwoThreads) {
    constexpr int kAppends = 200;
    std::atomic<int> failed{0};
    std::thread writer([&] {
        CRecordObject r;
        r.fsk = u"4001";
        for (int i = 0; i < kAppends; ++i) {
            r.record_time_start = COleDateTime(2024, 2, 1, 0, i / 60, i % 60);
            if (!CAdoRecordR(&record).Add(r)) ++failed;
        }
    });
    int last = 0;
    for (int walk = 0; walk < 50; ++walk) {
        CAdoRecordR rs(&record);
        rs.Open(u"select * from Record order by id");
        int count = rs.GetRecordCount();
        EXPECT_GE(count, last);
        last = count;
        rs.MoveFirst();
        int previous = 0;
        for (CRecordObject r; rs.Get(r); rs.MoveNext()) {
            EXPECT_GT(r.id, previous);
            previous = r.id;
        }
    }
    writer.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Scalar(record, u"select count(*) from Record"), std::to_string(kAppends + 1));
}
