#include <gtest/gtest.h>

#include "db_fixture.h"
#include "location_db_writer.h"
#include "store/ado_record_addr.h"

// A small number-location database made by the same writer as the shipped data.dat.
class DbLocation : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        LocationRows rows;
        rows.list1 = {{"1380013", "北京市"}, {"1391234", "江苏省常州市"}};
        rows.list2 = {
            {"010", "北京市"}, {"0755", "广东省深圳市"}, {"075", "wrong, shorter"}, {"0571", "浙江省杭州市"}};
        rows.list3 = {
            {"001", "美国"}, {"00852", "中国香港特别行政区"}, {"0085", "shorter"}, {"0086", "中国"}};
        WriteLocationDatabase(At("data.dat"), rows);
        ASSERT_EQ(
            db.OpenAccessDatabase(CString::FromUtf8(At("data.dat")), CString(), CString(u"quorvelantis")), 1);
    }
    // The lookup walk of the call handling: the first row whose num prefixes the number.
    CString Longest(const char16_t* sql, const CString& number) {
        CAdoRecordAddr rs(&db);
        rs.Open(sql, {number.Left(3)});
        CString num, area;
        for (; rs.Get(num, area); rs.MoveNext())
            if (number.Left(num.GetLength()) == num) return area;
        return u"<none>";
    }
    CString Exact(const char16_t* sql, const CString& key) {
        CAdoRecordAddr rs(&db);
        rs.Open(sql, {key});
        CString num, area;
        return rs.Get(num, area) ? area : CString(u"<none>");
    }
    CAdoDb db;
};

TEST_F(DbLocation, LongestPrefixAndExactLookups) {
    const char16_t* kList3 = u"select * from list3 where left(num, 3) = ? order by len(num) desc ";
    const char16_t* kList2 = u"select * from list2 where left(num, 3) = ? order by len(num) desc ";
    const char16_t* kList1 = u"select * from list1 where num = ?";
    struct Case {
        const char16_t* sql;
        const char16_t* number;
        const char16_t* area;
    } cases[] = {
        {kList3, u"0085212345678", u"中国香港特别行政区"},
        {kList3, u"0085312345678", u"shorter"},
        {kList3, u"0012025550100", u"美国"},
        {kList3, u"0044123", u"<none>"},
        {kList2, u"075512345678", u"广东省深圳市"},
        {kList2, u"01088886666", u"北京市"},
        {kList2, u"057187654321", u"浙江省杭州市"},
        {kList2, u"0991234", u"<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Longest(c.sql, c.number), CString(c.area)) << CString(c.number).ToUtf8();
    EXPECT_EQ(Exact(kList1, CString(u"13800138000").Left(7)), CString(u"北京市"));
    EXPECT_EQ(Exact(kList1, CString(u"1500000")), CString(u"<none>"));
    EXPECT_EQ(Exact(u"select * from list2 where num = ?", CString(u"0755")), CString(u"广东省深圳市"));
}

TEST_F(DbLocation, RepairReplacesAMobilePrefix) {
    CAdoRecordAddr table(&db);
    EXPECT_EQ(db.SqlExecute(u"delete from list1 where num = ?", {CString(u"1380013")}), 1);
    EXPECT_EQ(table.Add(CString(u"1380013"), CString(u"广东省深圳市")), 1);
    EXPECT_EQ(table.Add(CString(u"1500000"), CString()), 1);  // an empty area is stored as such
    EXPECT_EQ(Exact(u"select * from list1 where num = ?", CString(u"1380013")), CString(u"广东省深圳市"));
    EXPECT_EQ(Exact(u"select * from list1 where num = ?", CString(u"1500000")), CString());
    EXPECT_EQ(Scalar(db, u"select max(id) from list1"), "4");
}

TEST_F(DbLocation, GetGivesEmptyTextsForNullColumns) {
    db.SqlExecute(u"insert into list2 (num, area) values ('0999', NULL)");
    CAdoRecordAddr rs(&db);
    rs.Open(u"select * from list2 where num = '0999'");
    CString num = u"x", area = u"y";
    ASSERT_EQ(rs.Get(num, area), 1);
    EXPECT_EQ(num, CString(u"0999"));
    EXPECT_EQ(area, CString());
    rs.MoveNext();
    EXPECT_EQ(rs.Get(num, area), 0);
}

TEST_F(DbLocation, TheShippedDataAnswersTheProgramsLookups) {
    const std::string shipped = PELLITH_SHIPPED_DATA_DAT;
    ASSERT_TRUE(plat::file_exists(shipped));
    ASSERT_EQ(db.OpenAccessDatabase(CString::FromUtf8(shipped), CString(), CString()), 1);
    EXPECT_EQ(Exact(u"select * from list1 where num = ?", CString(u"1380013")), CString(u"北京市"));
    EXPECT_EQ(Longest(u"select * from list2 where left(num, 3) = ? order by len(num) desc ",
                      CString(u"075512345678")),
              CString(u"广东省深圳市"));
    EXPECT_EQ(Longest(u"select * from list3 where left(num, 3) = ? order by len(num) desc ",
                      CString(u"0085212345678")),
              CString(u"中国香港特别行政区"));
}
