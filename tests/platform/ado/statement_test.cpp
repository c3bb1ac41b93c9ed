#include <gtest/gtest.h>

#include "platform/ado/ado.h"
#include "scratch_folder.h"

using namespace plat::ado;

class Statement : public ::testing::Test {
  protected:
    void SetUp() override {
        Connection::create_file(dir.file("s.db"));
        conn = Connection::open(dir.file("s.db"), OpenMode::ReadWrite);
        conn->execute("create table p (id INTEGER PRIMARY KEY AUTOINCREMENT, name text COLLATE NOCASE)");
    }
    int count(const std::string& sql, const Params& params = {}) {
        auto rs = conn->query(sql, params);
        int n = 0;
        for (; !rs->eof(); rs->move_next()) ++n;
        return n;
    }
    TempDir dir;
    std::unique_ptr<Connection> conn;
};

TEST_F(Statement, HostileTextsAreStoredAndMatchedLiterally) {
    const std::string hostile[] = {
        "x'); DROP TABLE p; --",
        "' OR '1'='1",
        "O'Brien",
        "left(name, 1)",
        "#2024-1-1#",
        "100%_",
        "; delete from p",
        "\"quoted\"",
        "line\nbreak",
        "Robert'); DROP TABLE p;--",
    };
    for (const auto& h : hostile) EXPECT_EQ(conn->execute("insert into p (name) values (?)", {h}), 1) << h;
    for (const auto& h : hostile) EXPECT_EQ(count("select * from p where name = ?", {h}), 1) << h;
    EXPECT_EQ(count("select * from p"), static_cast<int>(std::size(hostile)));
}

TEST_F(Statement, SecondStatementIsRefusedAndNothingRuns) {
    const char* texts[] = {
        "insert into p (name) values ('a'); drop table p",
        "insert into p (name) values ('a');insert into p (name) values ('b')",
        "select 1; select 2",
    };
    for (const char* sql : texts) {
        EXPECT_THROW(conn->execute(sql), Error) << sql;
        EXPECT_THROW(conn->query(sql), Error) << sql;
    }
    EXPECT_EQ(count("select * from p"), 0);
    // A trailing semicolon, blanks or a comment are no second statement.
    EXPECT_EQ(conn->execute("insert into p (name) values ('a');  \n"), 1);
    EXPECT_EQ(conn->execute("insert into p (name) values ('b'); -- note"), 1);
    EXPECT_THROW(conn->execute("   "), Error);
}

TEST_F(Statement, ParameterCountMustMatch) {
    EXPECT_THROW(conn->execute("insert into p (name) values (?)"), Error);
    EXPECT_THROW(conn->execute("insert into p (name) values (?)", {"a", "b"}), Error);
    EXPECT_THROW(conn->query("select * from p where name = ?"), Error);
    EXPECT_EQ(count("select * from p"), 0);
}

TEST_F(Statement, ChangedRowsAndErrorsAreReported) {
    conn->execute("insert into p (name) values (?)", {"Anna"});
    EXPECT_EQ(conn->execute("update p set name = ? where name = ?", {"Bea", "nobody"}), 0);
    EXPECT_EQ(conn->execute("update p set name = ? where name = ?", {"Bea", "ANNA"}), 1);  // NOCASE column
    EXPECT_EQ(conn->last_insert_id(), 1);
    try {
        conn->execute("insert into nosuchtable values (1)");
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("nosuchtable"), std::string::npos);
    }
}

TEST_F(Statement, ValueConversions) {
    EXPECT_EQ(Value(" 42 ").to_int32(), 42);
    EXPECT_EQ(Value("4x").to_int32(), std::nullopt);
    EXPECT_EQ(Value().to_int32(), std::nullopt);
    EXPECT_EQ(Value(2.5).to_int32(), 2);
    EXPECT_EQ(Value(3000000000LL).to_int32(), std::nullopt);
    EXPECT_EQ(Value(7).to_text(), "7");
    EXPECT_EQ(Value().to_text(), std::nullopt);
}
