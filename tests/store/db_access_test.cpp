#include <gtest/gtest.h>
#include <sys/stat.h>

#include "db_fixture.h"
#include "store/ado_record_base.h"

namespace {

const char kOpenFailure[] =
    "OpenAccessDatabase %s error [m_pConnection->Open((_bstr_t)strConnect.LockBuffer(), _bstr_t(L), "
    "_bstr_t(L), "
    "adModeUnknown)] \n";

std::string OpenFailureLine(const std::string& path) {
    char buf[512];
    std::snprintf(buf, sizeof buf, kOpenFailure, path.c_str());
    return buf;
}

}  // namespace

class DbAccess : public DbTest {
  protected:
    void TearDown() override {
        CAdoDb::SetNoticeHandler(nullptr);
        DbTest::TearDown();
    }
};

TEST_F(DbAccess, OpenAttemptsLogLinesAndNotice) {
    enum Prep { Missing, WriteProtected, TextFile, Database };
    struct Case {
        const char* name;
        Prep prep;
        int result;
        int failure_lines;
        int notices;
    } cases[] = {
        {"missing.mdb", Missing, 0, 2, 0},
        {"protected.mdb", WriteProtected, 1, 1, 1},
        {"text.mdb", TextFile, 0, 2, 0},
        {"good.mdb", Database, 1, 0, 0},
    };
    int notices = 0;
    CAdoDb::SetNoticeHandler([&](const CString&) { ++notices; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notices = 0;
        std::string path = At(c.name);
        if (c.prep == WriteProtected || c.prep == Database) NewFile(c.name);
        if (c.prep == WriteProtected) chmod(path.c_str(), 0444);
        if (c.prep == TextFile) WriteFile(path, "not a database at all\r\n");
        std::string before = LogText();
        CAdoDb db;
        EXPECT_EQ(db.OpenAccessDatabase(CString::FromUtf8(path), CString(u"user"), CString(u"quorvelantis")),
                  c.result);
        EXPECT_EQ(db.IsOpen(), c.result == 1);
        std::string added = LogText().substr(before.size());
        EXPECT_EQ(Count(added, OpenFailureLine(path)), c.failure_lines) << added;
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(plat::file_exists(path), c.prep != Missing);
    }
}

TEST_F(DbAccess, ReopenClosesFirstAndOldCursorsStayClosed) {
    CAdoDb db;
    OpenNew(db, "a.mdb");
    ASSERT_EQ(db.SqlExecute(u"create table t (v text)"), 1);
    ASSERT_EQ(db.SqlExecute(u"insert into t (v) values (?)", {CString(u"x")}), 1);
    CAdoRecordBase cursor(&db);
    ASSERT_NE(cursor.Open(u"select * from t"), nullptr);
    EXPECT_EQ(cursor.HasRow(), 1);
    ASSERT_EQ(db.OpenAccessDatabase(CString::FromUtf8(At("a.mdb")), CString(), CString()), 1);
    EXPECT_EQ(cursor.HasRow(), 0);
    cursor.MoveNext();  // logged, no crash
    EXPECT_EQ(cursor.GetRecordCount(), 0);
    db.Close();
    EXPECT_EQ(db.SqlExecute(u"select 1"), 0);
    EXPECT_EQ(db.Execute(u"select 1"), nullptr);
}

TEST_F(DbAccess, ExecuteFailuresAreLoggedWithTheirLines) {
    CAdoDb db;
    OpenNew(db, "e.mdb");
    EXPECT_EQ(db.SqlExecute(u"insert into nowhere values (1)"), 0);
    EXPECT_EQ(db.Execute(u"select * from nowhere"), nullptr);
    std::string log = LogText();
    EXPECT_NE(log.find("CAdoDb::SqlExecute error [1][no such table: nowhere] \n"), std::string::npos) << log;
    EXPECT_NE(log.find("CAdoDb::SqlExecute error [no such table: nowhere] \n"), std::string::npos) << log;
    // Two statements in one text run neither.
    EXPECT_EQ(db.SqlExecute(u"create table a (x); create table b (x)"), 0);
    EXPECT_EQ(Scalar(db, u"select count(*) from sqlite_master"), "0");
}

TEST_F(DbAccess, QuoteHelper) {
    CString quoted;
    EXPECT_TRUE(SqlQuote(CString(u"O'Neil"), quoted));
    EXPECT_EQ(quoted, CString(u"'O''Neil'"));
    CString with_nul(u"a");
    with_nul += u'\0';
    EXPECT_FALSE(SqlQuote(with_nul, quoted));
    EXPECT_EQ(quoted, CString(u"'O''Neil'"));
}

class DbCursor : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        OpenNew(db, "c.mdb");
        db.SqlExecute(u"create table t (id INTEGER PRIMARY KEY AUTOINCREMENT, v text)");
        for (const char16_t* v : {u"a", u"b", u"c"})
            db.SqlExecute(u"insert into t (v) values (?)", {CString(v)});
    }
    CAdoDb db;
};

TEST_F(DbCursor, NeverOpenedCursorHasNoRowAndNoCount) {
    CAdoRecordBase cursor(&db);
    EXPECT_EQ(cursor.HasRow(), 0);
    EXPECT_EQ(cursor.GetRecordCount(), 0);
    cursor.MoveNext();
    cursor.MoveFirst();
    cursor.Close();
    EXPECT_EQ(cursor.HasRow(), 0);
}

TEST_F(DbCursor, CountOnEmptyAndThreeRowResults) {
    CAdoRecordBase cursor(&db);
    ASSERT_NE(cursor.Open(u"select * from t where v = ?", {CString(u"none")}), nullptr);
    EXPECT_EQ(cursor.GetRecordCount(), 0);
    EXPECT_EQ(cursor.GetPosition(), 0);

    ASSERT_NE(cursor.Open(u"select * from t order by id"), nullptr);
    cursor.MoveNext();
    EXPECT_EQ(cursor.GetRecordCount(), 3);
    EXPECT_EQ(cursor.GetPosition(), 2);
    EXPECT_EQ(cursor.HasRow(), 0);          // left at the end
    EXPECT_EQ(cursor.GetRecordCount(), 3);  // cached, the cursor does not move
    EXPECT_EQ(cursor.GetPosition(), 2);
    cursor.MoveFirst();
    EXPECT_EQ(cursor.HasRow(), 1);
    EXPECT_EQ(cursor.GetPosition(), 0);
}

TEST_F(DbCursor, MoveNextAtTheEndNeverRestartsAndIsLogged) {
    CAdoRecordBase cursor(&db);
    cursor.Open(u"select * from t order by id");
    int rows = 0;
    while (cursor.HasRow()) {
        ++rows;
        cursor.MoveNext();
    }
    EXPECT_EQ(rows, 3);
    cursor.MoveNext();
    cursor.MoveNext();
    EXPECT_EQ(cursor.HasRow(), 0);
    EXPECT_EQ(cursor.GetPosition(), 3);
    EXPECT_GE(Count(LogText(), "CAdoRecordBase::MoveNext error ["), 2);
}

TEST_F(DbCursor, AttachMovesTheCursorToAnotherConnection) {
    CAdoDb other;
    OpenNew(other, "other.mdb");
    other.SqlExecute(u"create table t (id INTEGER PRIMARY KEY AUTOINCREMENT, v text)");
    CAdoRecordBase cursor(&db);
    cursor.Open(u"select * from t");
    EXPECT_EQ(cursor.GetRecordCount(), 3);
    cursor.Attach(&other);
    EXPECT_EQ(cursor.HasRow(), 0);
    EXPECT_EQ(cursor.GetDatabase(), &other);
    cursor.Open(u"select * from t");
    EXPECT_EQ(cursor.GetRecordCount(), 0);
}

TEST_F(DbCursor, QueryTravelsWithItsParameters) {
    SqlQuery query{u"select * from t where v = ? or v = ? order by id", {CString(u"a"), CString(u"c")}};
    CAdoRecordBase cursor(&db);
    ASSERT_NE(cursor.Open(query), nullptr);
    EXPECT_EQ(cursor.GetRecordCount(), 2);
    db.SqlExecute(u"insert into t (v) values ('c')");
    ASSERT_NE(cursor.Open(query), nullptr);  // run again later, same values
    EXPECT_EQ(cursor.GetRecordCount(), 3);
}
