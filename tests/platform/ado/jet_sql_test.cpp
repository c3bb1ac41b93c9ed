#include <gtest/gtest.h>

#include <optional>

#include "platform/ado/ado.h"
#include "scratch_folder.h"

using namespace plat::ado;

TEST(JetSql, TranslatesOutsideLiteralsOnly) {
    struct Case {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"select * from list2 where left(num, 3) = ? order by len(num) desc ",
         "select * from list2 where jet_left(num, 3) = ? order by length(num) desc "},
        {"select * from UserP where RIGHT (phone, 6) = ?",
         "select * from UserP where jet_right (phone, 6) = ?"},
        {"select top 30 * from Record order by record_time_start desc ",
         "select * from Record order by record_time_start desc LIMIT 30 "},
        {"SELECT TOP 5 name FROM t;", "SELECT name FROM t LIMIT 5;"},
        {"select * from Record where record_time_start >= #2024-1-5 0:0:0# and record_time_start <= "
         "#2024-1-5 23:59:59# order by record_time_start desc ",
         "select * from Record where record_time_start >= '2024-01-05 00:00:00' and record_time_start <= "
         "'2024-01-05 23:59:59' order by record_time_start desc "},
        {"select * from t where d = #2024-2-29#", "select * from t where d = '2024-02-29 00:00:00'"},
        // Literals and names are left alone, and so are words that merely contain a keyword.
        {"select 'left(x) #1# top 3', [len(], \"right(\" from t",
         "select 'left(x) #1# top 3', [len(], \"right(\" from t"},
        {"select 'it''s left(' , myleft(a), lefty from t", "select 'it''s left(' , myleft(a), lefty from t"},
        {"select left, top from t", "select left, top from t"},
    };
    for (const auto& c : cases) EXPECT_EQ(translate_jet_sql(c.jet), c.sqlite) << c.jet;
}

TEST(JetSql, InvalidDateLiteralsFail) {
    const char* bad[] = {
        "#-1--1--1 0:0:0#",  "#2023-2-29 0:0:0#", "#2024-13-1 0:0:0#", "#2024-4-31#", "#2024-1-1 24:0:0#",
        "#2024-1-1 0:60:0#", "#2024-1-1 0:0:60#", "#2024-1-1 x#",      "#2024-1-1",   "#2024/1/1#",
    };
    for (const char* literal : bad)
        EXPECT_THROW(translate_jet_sql(std::string("select * from t where d >= ") + literal), Error)
            << literal;
    const char* good[] = {"#2024-2-29 23:59:59#", "#9999-12-31 23:59:59#", "#1899-12-30 0:0:0#",
                          "#2024-1-1 7:5#"};
    for (const char* literal : good)
        EXPECT_NO_THROW(translate_jet_sql(std::string("select * from t where d >= ") + literal)) << literal;
}

TEST(JetSql, QuoteHelperDoublesQuotesAndRefusesNul) {
    EXPECT_EQ(quote_sql_text("O'Brien"), "'O''Brien'");
    EXPECT_EQ(quote_sql_text(""), "''");
    EXPECT_THROW(quote_sql_text(std::string("a\0b", 3)), Error);
}

class JetFunctions : public ::testing::Test {
  protected:
    void SetUp() override {
        Connection::create_file(dir.file("f.db"));
        conn = Connection::open(dir.file("f.db"), OpenMode::ReadWrite);
    }
    std::optional<std::string> eval(const std::string& expr) {
        auto rs = conn->query("select " + expr + " as v");
        return rs->field("v").to_text();
    }
    TempDir dir;
    std::unique_ptr<Connection> conn;
};

TEST_F(JetFunctions, LeftAndRightCountCharacters) {
    struct Case {
        const char* expr;
        std::optional<std::string> result;
    } cases[] = {
        {"right('12345',6)", "12345"},
        {"right('8001234',6)", "001234"},
        {"left('0101234',3)", "010"},
        {"left('abc', 0)", ""},
        {"right('', 3)", ""},
        {"left(NULL, 3)", std::nullopt},
        {"right('北京市海淀区', 3)", "海淀区"},
        {"left('北京市', 2)", "北京"},
        {"left(8613800, 3)", "861"},
        {"len('北京市')", "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.expr), c.result) << c.expr;
}

TEST_F(JetFunctions, NegativeOrNullCountIsAnError) {
    EXPECT_THROW(eval("left('abc', -1)"), Error);
    EXPECT_THROW(eval("right('abc', NULL)"), Error);
}

TEST_F(JetFunctions, TopAndDateLiteralsRunAgainstATable) {
    conn->execute("create table r (id INTEGER PRIMARY KEY AUTOINCREMENT, t datetime)");
    for (const char* t : {"2024-01-04 23:59:59", "2024-01-05 00:00:00", "2024-01-05 12:00:00",
                          "2024-01-05 23:59:59", "2024-01-06 00:00:00"})
        conn->execute("insert into r (t) values (?)", {t});
    auto rs = conn->query(
        "select * from r where t >= #2024-1-5 0:0:0# and t <= #2024-1-5 23:59:59# order by t desc ");
    std::vector<std::string> got;
    for (; !rs->eof(); rs->move_next()) got.push_back(*rs->field("t").to_text());
    EXPECT_EQ(
        got, (std::vector<std::string>{"2024-01-05 23:59:59", "2024-01-05 12:00:00", "2024-01-05 00:00:00"}));

    rs = conn->query("select top 2 * from r order by t desc ");
    int n = 0;
    for (; !rs->eof(); rs->move_next()) ++n;
    EXPECT_EQ(n, 2);
    EXPECT_THROW(conn->query("select * from r where t >= #-1--1--1 0:0:0#"), Error);
}
