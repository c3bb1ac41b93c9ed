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

// A text run again reuses its prepared statement: the values of one run never leak into the
// next, a failed run leaves it usable, and a change of the table is seen.
TEST_F(Statement, StatementsRunAgainTakeTheirNewValuesOnly) {
    conn->execute("create table u (id INTEGER PRIMARY KEY, name text UNIQUE, note text)");
    const char* insert = "insert into u (id, name, note) values (?, ?, ?)";
    EXPECT_EQ(conn->execute(insert, {1, "a", "first"}), 1);
    EXPECT_EQ(conn->execute(insert, {2, "b", Value()}), 1);
    EXPECT_THROW(conn->execute(insert, {3, "a", "taken"}), Error);  // unique name
    EXPECT_THROW(conn->execute(insert, {4, "d"}), Error);           // too few values
    EXPECT_EQ(conn->execute(insert, {3, "c", "third"}), 1);
    // Another connection can write at once: a statement holds no lock between runs.
    auto other = Connection::open(dir.file("s.db"), OpenMode::ReadWrite, 0);
    EXPECT_EQ(other->execute(insert, {5, "e", "other"}), 1);
    other.reset();

    conn->execute("alter table u add column extra text");
    EXPECT_EQ(conn->execute(insert, {6, "f", "after alter"}), 1);
    // More texts than are kept prepared: every one still runs right.
    for (int i = 0; i < 100; ++i) {
        const int id = i % 7;
        const std::string text =
            "update u set extra = ? where id = " + std::to_string(id) + " and " + std::to_string(i) + " >= 0";
        EXPECT_EQ(conn->execute(text, {i}), id == 0 || id == 4 ? 0 : 1) << text;
    }
    auto rs = conn->query("select id, note from u order by id");
    std::vector<std::pair<int, std::string>> rows;
    for (; !rs->eof(); rs->move_next())
        rows.emplace_back(*rs->field("id").to_int32(),
                          rs->field("note").is_null() ? "NULL" : *rs->field("note").to_text());
    EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{
                        {1, "first"}, {2, "NULL"}, {3, "third"}, {5, "other"}, {6, "after alter"}}));
    conn->close();  // with statements still prepared
    EXPECT_FALSE(conn->is_open());
}
