#include <gtest/gtest.h>

#include "platform/ado/ado.h"
#include "scratch_folder.h"

using namespace plat::ado;

class Cursor : public ::testing::Test {
  protected:
    void SetUp() override {
        path = dir.file("c.db");
        Connection::create_file(path);
        conn = Connection::open(path, OpenMode::ReadWrite);
        conn->execute("create table t (id INTEGER PRIMARY KEY AUTOINCREMENT, v text)");
        for (const char* v : {"a", "b", "c"}) conn->execute("insert into t (v) values (?)", {v});
    }
    std::vector<std::string> walk(Recordset& rs) {
        std::vector<std::string> out;
        for (; !rs.eof(); rs.move_next()) out.push_back(*rs.field("v").to_text());
        return out;
    }
    TempDir dir;
    std::string path;
    std::unique_ptr<Connection> conn;
};

TEST_F(Cursor, EmptyResultIsAtEofAndRefusesMovingAndReading) {
    auto rs = conn->query("select * from t where v = ?", {"zzz"});
    EXPECT_TRUE(rs->is_open());
    EXPECT_TRUE(rs->eof());
    EXPECT_THROW(rs->move_next(), Error);
    EXPECT_THROW(rs->field("v"), Error);
    EXPECT_EQ(rs->field_names(), (std::vector<std::string>{"id", "v"}));
}

TEST_F(Cursor, MoveNextAtTheEndNeverRestarts) {
    auto rs = conn->query("select * from t order by id");
    EXPECT_EQ(walk(*rs), (std::vector<std::string>{"a", "b", "c"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_THROW(rs->move_next(), Error);
        EXPECT_TRUE(rs->eof());
    }
}

TEST_F(Cursor, MoveFirstRunsTheQueryAgain) {
    auto rs = conn->query("select * from t order by id");
    walk(*rs);
    rs->move_first();
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field("V").to_text(), "a");  // field names compare without case
    rs->move_next();
    rs->move_first();
    EXPECT_EQ(walk(*rs), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Cursor, RowIsCopiedOutBeforeTheCursorMoves) {
    auto rs = conn->query("select * from t order by id");
    const Value& first = rs->field("v");
    Value copy = first;
    conn->execute("update t set v = 'changed' where id = 1");
    EXPECT_EQ(rs->field("v"), copy);
    EXPECT_THROW(rs->field("nope"), Error);
}

TEST_F(Cursor, ClosingTheConnectionClosesItsCursorsForGood) {
    auto rs = conn->query("select * from t order by id");
    conn->close();
    EXPECT_FALSE(rs->is_open());
    EXPECT_TRUE(rs->eof());
    EXPECT_THROW(rs->move_first(), Error);
    EXPECT_THROW(rs->move_next(), Error);
    EXPECT_THROW(conn->query("select * from t"), Error);
    // A new connection to the same file does not revive the old cursor.
    auto again = Connection::open(path, OpenMode::ReadWrite);
    EXPECT_FALSE(rs->is_open());
    EXPECT_EQ(walk(*again->query("select * from t order by id")).size(), 3u);
    rs.reset();  // destroying a detached cursor after its connection is gone is fine
}

TEST_F(Cursor, CursorOutlivingItsConnectionObjectIsSafe) {
    auto rs = conn->query("select * from t");
    conn.reset();
    EXPECT_FALSE(rs->is_open());
    EXPECT_THROW(rs->move_next(), Error);
}
