#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/ado/ado.h"
#include "scratch_folder.h"

using namespace plat::ado;

TEST(AdoConcurrency, InsertAndWalkOnOneConnectionFromTwoThreads) {
    TempDir dir;
    Connection::create_file(dir.file("c.db"));
    auto conn = Connection::open(dir.file("c.db"), OpenMode::ReadWrite);
    conn->execute("create table t (id INTEGER PRIMARY KEY AUTOINCREMENT, v text)");
    constexpr int kRows = 300;
    std::atomic<bool> done{false};
    std::atomic<int> errors{0};
    std::thread writer([&] {
        for (int i = 0; i < kRows; ++i) {
            try {
                conn->execute("insert into t (v) values (?)", {"row " + std::to_string(i)});
            } catch (const Error&) {
                ++errors;
            }
        }
        done = true;
    });
    int walks = 0;
    while (!done || walks == 0) {
        try {
            auto rs = conn->query("select * from t order by id");
            int expected_id = 1;
            for (; !rs->eof(); rs->move_next(), ++expected_id) {
                // Rows of one walk are whole and in order, whatever the writer does meanwhile.
                EXPECT_EQ(rs->field("id").to_int32(), expected_id);
                EXPECT_EQ(rs->field("v").to_text(), "row " + std::to_string(expected_id - 1));
            }
        } catch (const Error&) {
            ++errors;
        }
        ++walks;
    }
    writer.join();
    EXPECT_EQ(errors, 0);
    auto rs = conn->query("select count(*) as n from t");
    EXPECT_EQ(rs->field("n").to_int32(), kRows);
}

// A writer killed in the middle of its statements leaves a sound file holding only whole statements.
TEST(AdoConcurrency, KilledWriterLeavesNoHalfWrittenDatabase) {
    TempDir dir;
    std::string path = dir.file("k.db");
    Connection::create_file(path);
    constexpr int kBatch = 2000;
    {
        auto conn = Connection::open(path, OpenMode::ReadWrite);
        conn->execute("create table t (id INTEGER PRIMARY KEY AUTOINCREMENT, v text)");
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            auto conn = Connection::open(path, OpenMode::ReadWrite);
            const std::string batch =
                "insert into t (v) with recursive n(i) as (select 1 union all select i + 1 from n where i "
                "< " +
                std::to_string(kBatch) + ") select printf('%0200d', i) from n";
            for (int i = 0;; ++i) {
                conn->execute(batch);
                if (i == 2 && write(ready[1], "x", 1) != 1) _exit(2);
            }
        } catch (...) {
            _exit(3);
        }
    }
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);  // three batches are committed; more are under way
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto conn = Connection::open(path, OpenMode::ReadWrite);
    auto check = conn->query("pragma integrity_check");
    EXPECT_EQ(check->field("integrity_check").to_text(), "ok");
    auto rs = conn->query("select count(*) as n from t");
    int n = *rs->field("n").to_int32();
    EXPECT_GE(n, 3 * kBatch);
    EXPECT_EQ(n % kBatch, 0) << "a statement was half written";
    conn->execute("insert into t (v) values ('after')");  // and it is writable again
}

// With the write-ahead log each append is committed when execute returns: a writer killed
// (kill -9) at any moment loses no append it had finished, and the file stays sound.
TEST(AdoConcurrency, KilledWriterWithWriteAheadLogLosesNoFinishedAppend) {
    TempDir dir;
    std::string path = dir.file("wal.db");
    Connection::create_file(path);
    {
        auto conn = Connection::open(path, OpenMode::ReadWrite);
        ASSERT_TRUE(conn->use_write_ahead_log());
        conn->execute("create table t (id INTEGER PRIMARY KEY, v text)");
    }
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        try {
            auto conn = Connection::open(path, OpenMode::ReadWrite);
            if (!conn->use_write_ahead_log()) _exit(4);
            for (int32_t id = 1;; ++id) {
                conn->execute("insert into t (id, v) values (?, ?)", {id, std::string(300, 'v')});
                if (write(acks[1], &id, sizeof id) != sizeof id) _exit(2);  // told only once committed
            }
        } catch (...) {
            _exit(3);
        }
    }
    close(acks[1]);
    int32_t last = 0;
    while (last < 500 && read(acks[0], &last, sizeof last) == sizeof last) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Acknowledgements already in the pipe when the writer died count as well.
    for (int32_t id; read(acks[0], &id, sizeof id) == sizeof id;) last = id;
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 500);

    auto conn = Connection::open(path, OpenMode::ReadWrite);
    auto check = conn->query("pragma integrity_check");
    EXPECT_EQ(check->field("integrity_check").to_text(), "ok");
    auto rs = conn->query("select count(*) as n, max(id) as top from t where id <= ?", {last});
    EXPECT_EQ(rs->field("n").to_int32(), last) << "an acknowledged append is missing";
}

// The mode stays with the file; a read-only connection (the fallback for a write-protected
// file) still reads it, and cannot switch it.
TEST(AdoConcurrency, WriteAheadLogStaysWithTheFileAndReadsReadOnly) {
    TempDir dir;
    std::string path = dir.file("wal.db");
    Connection::create_file(path);
    {
        auto conn = Connection::open(path, OpenMode::ReadWrite);
        ASSERT_TRUE(conn->use_write_ahead_log());
        conn->execute("create table t (a int)");
        conn->execute("insert into t values (?)", {7});
    }
    {
        auto conn = Connection::open(path, OpenMode::ReadWrite);
        EXPECT_EQ(conn->query("pragma journal_mode")->field("journal_mode").to_text(), "wal");
    }
    chmod(path.c_str(), 0444);
    auto reader = Connection::open(path, OpenMode::ReadOnly);
    EXPECT_FALSE(reader->use_write_ahead_log());
    EXPECT_EQ(reader->query("select a from t")->field("a").to_int32(), 7);
}
