// Call records that the database refuses are not lost: they wait in memory, the oldest first up to
// a bound, are stored in their order once the database takes rows again, and the refusal is told
// once, with what is wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "app/RecordWriter.h"
#include "phonic_fixture.h"

namespace {

using plat::ado::WriteFault;

CRecordObject Row(int n) {
    CRecordObject r;
    r.fsk.Format(u"%d", n);
    r.line_id = 1;
    return r;
}

class RecordWriterTest : public PhonicTest {
  public:
    static std::vector<std::string> Numbers() {
        std::vector<std::string> all;
        for (const CRecordObject& r : Records()) all.push_back(r.fsk.ToUtf8());
        return all;
    }
    std::string DbPath() const { return root_ + "dbR.mdb"; }
    void Reopen() {
        g_dbRecord.Close();
        ASSERT_EQ(g_dbRecord.OpenAccessDatabase(CString::FromUtf8(DbPath()), {}, {}), 1);
    }
    static void NarrowTable() {
        ASSERT_TRUE(g_dbRecord.SqlExecute(u"DROP TABLE Record"));
        ASSERT_TRUE(
            g_dbRecord.SqlExecute(u"CREATE TABLE Record (id INTEGER PRIMARY KEY AUTOINCREMENT, fsk text)"));
    }
    static void RightTable() {
        ASSERT_TRUE(g_dbRecord.SqlExecute(u"DROP TABLE Record"));
        CAdoRecordR(&g_dbRecord).CreateTable();
    }
    void BreakShape() { NarrowTable(); }
    void RepairShape() { RightTable(); }
    // Opened again after the file lost its write bits: the connection can only read.
    void BreakWrites() {
        g_dbRecord.Close();
        ASSERT_EQ(chmod(DbPath().c_str(), 0444), 0);
        Reopen();
    }
    void RepairWrites() {
        g_dbRecord.Close();
        ASSERT_EQ(chmod(DbPath().c_str(), 0644), 0);
        Reopen();
    }

    struct Heard {
        WriteFault fault;
        size_t waiting;
        bool first;
    };
    void Listen(CRecordWriter& writer) {
        writer.SetHandlers(
            [this](WriteFault f, size_t w, bool first) {
                heard_.push_back({f, w, first});
            },
            [this] { ++stored_; });
    }
    std::vector<Heard> heard_;
    int stored_ = 0;
};

struct FaultCase {
    const char* name;
    WriteFault fault;
    void (RecordWriterTest::*breakIt)();
    void (RecordWriterTest::*repair)();
};

TEST_F(RecordWriterTest, RefusedRowsWaitAndAreStoredInTheirOrderOnceTheDatabaseTakesThem) {
    const FaultCase cases[] = {
        {"a table of another shape", WriteFault::TableShape, &RecordWriterTest::BreakShape,
         &RecordWriterTest::RepairShape},
        {"a write-protected file", WriteFault::ReadOnly, &RecordWriterTest::BreakWrites,
         &RecordWriterTest::RepairWrites},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        RightTable();
        heard_.clear();
        stored_ = 0;
        CRecordWriter writer(&g_dbRecord);
        Listen(writer);
        (this->*c.breakIt)();
        writer.Add(Row(2));
        writer.Add(Row(3));
        writer.Flush();
        ASSERT_EQ(heard_.size(), 1u);
        EXPECT_EQ(heard_[0].fault, c.fault);
        EXPECT_EQ(heard_[0].waiting, 2u);
        EXPECT_TRUE(heard_[0].first);
        // Newer rows join the wait, so the order of the calls stays; the count is brought up to
        // date, the user is not told again.
        writer.Add(Row(4));
        writer.Flush();
        EXPECT_EQ(writer.WaitingCount(), 3u);
        EXPECT_FALSE(writer.Retry());
        ASSERT_EQ(heard_.size(), 3u);
        for (size_t i = 1; i < heard_.size(); ++i) {
            EXPECT_FALSE(heard_[i].first) << "told once";
            EXPECT_EQ(heard_[i].fault, c.fault);
            EXPECT_EQ(heard_[i].waiting, 3u);
        }

        (this->*c.repair)();
        EXPECT_TRUE(writer.Retry());
        EXPECT_FALSE(writer.IsWaiting());
        EXPECT_EQ(stored_, 1);
        EXPECT_EQ(Numbers(), (std::vector<std::string>{"2", "3", "4"})) << "each once, in order";
        const std::string log = LogText();
        EXPECT_NE(log.find("call records cannot be stored"), std::string::npos);
        EXPECT_NE(log.find(": 3 waiting"), std::string::npos) << log;
        EXPECT_NE(log.find("call records stored again: 3 that waited, none waiting"), std::string::npos)
            << log;

        // The next refusal is a new time of refusals: told again.
        (this->*c.breakIt)();
        writer.Add(Row(5));
        writer.Flush();
        ASSERT_EQ(heard_.size(), 4u);
        EXPECT_TRUE(heard_[3].first);
        (this->*c.repair)();
        EXPECT_TRUE(writer.Retry());
    }
}

TEST_F(RecordWriterTest, AFullWaitKeepsTheOldestRows) {
    CRecordWriter writer(&g_dbRecord, 3);
    Listen(writer);
    NarrowTable();
    for (int n = 1; n <= 5; ++n) {
        writer.Add(Row(n));
        writer.Flush();
    }
    EXPECT_EQ(writer.WaitingCount(), 3u);
    EXPECT_EQ(writer.LostCount(), 2u);
    EXPECT_NE(LogText().find("the wait is full"), std::string::npos) << LogText();
    EXPECT_FALSE(writer.Retry());
    EXPECT_NE(LogText().find("3 waiting, 2 could not be kept"), std::string::npos) << LogText();
    RightTable();
    EXPECT_TRUE(writer.Retry());
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(RecordWriterTest, ARetryStoresABoundedChunkPerTransaction) {
    CRecordWriter writer(&g_dbRecord);
    NarrowTable();
    const int n = static_cast<int>(CRecordWriter::kRetryRows) + 10;
    for (int i = 1; i <= n; ++i) writer.Add(Row(i));
    writer.Flush();
    RightTable();
    EXPECT_FALSE(writer.Retry());
    EXPECT_EQ(writer.WaitingCount(), 10u);
    EXPECT_EQ(Records().size(), CRecordWriter::kRetryRows);
    EXPECT_TRUE(writer.Retry());
    EXPECT_EQ(Records().size(), static_cast<size_t>(n));
}

}  // namespace
