#include <gtest/gtest.h>

#include "db_fixture.h"
#include "store/ado_record_r.h"

class DbRecord : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        OpenNew(db, "dbR.mdb");
    }
    static CRecordObject Call(const char16_t* number, int y, int mo, int d, int h, int mi, int s) {
        CRecordObject r;
        r.line_id = 2;
        r.record_time_start = COleDateTime(y, mo, d, h, mi, s);
        r.fsk = number;
        r.dtmf = u"801";
        r.name = u"张三";
        r.address = u"北京市";
        return r;
    }
    std::vector<int> Ids(const char16_t* sql, const SqlParams& params = {}) {
        CAdoRecordR rs(&db);
        rs.Open(sql, params);
        std::vector<int> ids;
        for (CRecordObject r; rs.Get(r); rs.MoveNext()) ids.push_back(r.id);
        return ids;
    }
    CAdoDb db;
};

TEST_F(DbRecord, CreateTableOnNewCurrentAndOldDatabases) {
    CAdoRecordR table(&db);
    table.CreateTable();
    EXPECT_EQ(Scalar(db, u"select count(*) from pragma_table_info('Record')"), "19");
    EXPECT_EQ(Scalar(db, u"select count(*) from pragma_index_list('Record')"), "1");
    EXPECT_EQ(Count(LogText(), "CAdoDb::SqlExecute error"), 0);

    table.CreateTable();  // current database: nothing to make, nothing fails
    EXPECT_EQ(Count(LogText(), "CAdoDb::SqlExecute error"), 0) << LogText();
    EXPECT_EQ(Scalar(db, u"select count(*) from pragma_table_info('Record')"), "19");

    // A table made before the address column existed gets it, and the index.
    CAdoDb old;
    OpenNew(old, "old.mdb");
    old.SqlExecute(
        u"CREATE TABLE Record (id INTEGER PRIMARY KEY AUTOINCREMENT, line_id INTEGER, "
        u"record_time_start datetime, fsk varchar(255), name varchar(10))");
    old.SqlExecute(u"INSERT INTO Record (line_id, fsk) VALUES (1, '100')");
    CAdoRecordR(&old).CreateTable();
    EXPECT_EQ(Count(LogText(), "CAdoDb::SqlExecute error"), 0) << LogText();
    EXPECT_EQ(Scalar(old, u"select count(*) from pragma_table_info('Record') where name = 'address'"), "1");
    EXPECT_EQ(Scalar(old, u"select count(*) from pragma_index_list('Record')"), "1");
    CAdoRecordR rs(&old);
    rs.Open(u"select * from Record");
    CRecordObject r;
    r.record_time = 99;
    r.context = u"stale";
    ASSERT_EQ(rs.Get(r), 1);
    EXPECT_EQ(r.fsk, CString(u"100"));
    EXPECT_EQ(r.record_time, 0);  // columns the old table lacks read as cleared
    EXPECT_EQ(r.context, CString());
    EXPECT_EQ(r.ryear, -1);
}

TEST_F(DbRecord, AddStoresEveryFieldAndGetReadsThemBack) {
    CAdoRecordR table(&db);
    table.CreateTable();
    CRecordObject in = Call(u"13800138000", 2024, 2, 29, 23, 59, 58);
    in.record_time_stop = COleDateTime(2024, 3, 1, 0, 0, 5);
    in.record_time = 7;
    in.talked_time = 5;
    in.ring_time = 2;
    in.record_type = 1;
    in.call_direction = 1;
    in.record_dir = u"usb-record/2024";
    in.ryear = 2024;
    in.rmonth = 2;
    in.rday = 29;
    in.record_file = u"a.wav";
    in.context = u"回电 O'Brien";
    ASSERT_EQ(table.Add(in), 1);
    ASSERT_EQ(table.Add(CRecordObject()), 1);  // empty texts and zero dates are stored too

    CAdoRecordR rs(&db);
    rs.Open(u"select * from Record order by id");
    CRecordObject out;
    ASSERT_EQ(rs.Get(out), 1);
    EXPECT_EQ(out.id, 1);
    EXPECT_EQ(out.line_id, 2);
    EXPECT_EQ(out.record_time_start.ToSqlText(), "2024-02-29 23:59:58");
    EXPECT_EQ(out.record_time_stop.ToSqlText(), "2024-03-01 00:00:05");
    EXPECT_EQ(std::vector<int>({out.record_time, out.talked_time, out.ring_time, out.record_type,
                                out.call_direction, out.ryear, out.rmonth, out.rday}),
              std::vector<int>({7, 5, 2, 1, 1, 2024, 2, 29}));
    EXPECT_EQ(out.fsk, in.fsk);
    EXPECT_EQ(out.dtmf, in.dtmf);
    EXPECT_EQ(out.name, in.name);
    EXPECT_EQ(out.address, in.address);
    EXPECT_EQ(out.record_dir, in.record_dir);
    EXPECT_EQ(out.record_file, in.record_file);
    EXPECT_EQ(out.context, in.context);
    rs.MoveNext();
    ASSERT_EQ(rs.Get(out), 1);
    EXPECT_EQ(out.id, 2);
    EXPECT_EQ(out.record_time_start, COleDateTime());
    EXPECT_EQ(Scalar(db, u"select record_time_start from Record where id = 2"), "1899-12-30 00:00:00");
    EXPECT_EQ(out.fsk, CString());
    EXPECT_EQ(out.ryear, -1);
    rs.MoveNext();
    CRecordObject untouched = out;
    EXPECT_EQ(rs.Get(out), 0);
    EXPECT_EQ(out.id, untouched.id);
}

TEST_F(DbRecord, LongNameIsStoredAndNullColumnsReadAsCleared) {
    CAdoRecordR table(&db);
    table.CreateTable();
    CRecordObject r = Call(u"01088886666", 2024, 1, 5, 8, 0, 0);
    r.name = u"一个名字比十个字符长得多的联系人名字";
    ASSERT_EQ(table.Add(r), 1);
    db.SqlExecute(u"update Record set address = NULL, line_id = NULL, record_time_start = 'garbage'");
    CAdoRecordR rs(&db);
    rs.Open(u"select * from Record");
    CRecordObject reused = Call(u"999", 2020, 1, 1, 1, 1, 1);  // a record left from the previous row
    reused.line_id = 9;
    ASSERT_EQ(rs.Get(reused), 1);
    EXPECT_EQ(reused.name, r.name);
    EXPECT_EQ(reused.address, CString());
    EXPECT_EQ(reused.line_id, 0);
    EXPECT_EQ(reused.record_time_start, COleDateTime());
    EXPECT_EQ(reused.fsk, CString(u"01088886666"));
}

TEST_F(DbRecord, IdsAscendAndAreNotReused) {
    CAdoRecordR table(&db);
    table.CreateTable();
    for (int i = 0; i < 3; ++i) table.Add(Call(u"100", 2024, 1, 1, 0, 0, i));
    db.SqlExecute(u"delete from record where id = ?", {3});
    table.Add(Call(u"100", 2024, 1, 1, 0, 0, 9));
    EXPECT_EQ(Ids(u"select * from Record order by id"), (std::vector<int>{1, 2, 4}));
}

TEST_F(DbRecord, RecordListQueriesOfTheProgram) {
    CAdoRecordR table(&db);
    table.CreateTable();
    table.Add(Call(u"13800138000", 2024, 1, 4, 23, 59, 59));  // 1
    table.Add(Call(u"13800138000", 2024, 1, 5, 0, 0, 0));     // 2
    table.Add(Call(u"01088886666", 2024, 1, 5, 12, 0, 0));    // 3
    table.Add(Call(u"4001", 2024, 1, 5, 23, 59, 59));         // 4
    table.Add(Call(u"4001", 2024, 1, 6, 0, 0, 0));            // 5
    EXPECT_EQ(
        Ids(u"select * from Record where record_time_start >= #2024-1-5 0:0:0# and record_time_start <= "
            u"#2024-1-5 23:59:59# order by record_time_start desc "),
        (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(Ids(u"select top 2 * from Record order by record_time_start desc "), (std::vector<int>{5, 4}));
    EXPECT_EQ(Ids(u"select * from Record where fsk LIKE ? and context LIKE ? order by record_time_start",
                  {CString(u"%8001%"), CString(u"%%")}),
              (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(u"select * from Record where ( fsk = ? or fsk like ?) order by record_time_start",
                  {CString(u"4001"), CString(u"%88886666%")}),
              (std::vector<int>{3, 4, 5}));
    // A query dialog date of -1 parts fails the query instead of matching anything.
    CAdoRecordR bad(&db);
    EXPECT_EQ(
        bad.Open(
            u"select * from Record where record_time_start >= #-1--1--1 0:0:0# order by record_time_start"),
        nullptr);
}

TEST(OleDateTime, ConversionsBothWays) {
    struct Case {
        int y, mo, d, h, mi, s;
        double dt;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},   {1900, 1, 1, 0, 0, 0, 2.0},        {2024, 1, 5, 12, 0, 0, 45296.5},
        {1899, 12, 29, 6, 0, 0, -1.25}, {2000, 2, 29, 18, 0, 0, 36585.75},
    };
    for (const auto& c : cases) {
        COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_DOUBLE_EQ(t.m_dt, c.dt);
        COleDateTime back(c.dt);
        EXPECT_EQ(std::vector<int>({back.GetYear(), back.GetMonth(), back.GetDay(), back.GetHour(),
                                    back.GetMinute(), back.GetSecond()}),
                  std::vector<int>({c.y, c.mo, c.d, c.h, c.mi, c.s}));
    }
    EXPECT_EQ(COleDateTime(2023, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime::FromSqlText("2024-01-05 07:08:09").ToSqlText(), "2024-01-05 07:08:09");
    EXPECT_EQ(COleDateTime::FromSqlText("2024-01-05").ToSqlText(), "2024-01-05 00:00:00");
    for (const char* bad :
         {"", "2024-01-05 07:08", "05.01.2024", "2024-13-01 00:00:00", "2024-01-05 07:08:09x"})
        EXPECT_EQ(COleDateTime::FromSqlText(bad).GetStatus(), COleDateTime::invalid) << bad;
}
