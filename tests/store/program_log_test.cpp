#include "store/program_log.h"

#include <utime.h>

#include <thread>
#include <vector>

#include "data_root_fixture.h"
#include "platform/base/clock.h"
#include "store/config.h"

namespace {

class ProgramLogTest : public DataRootTest {
  protected:
    void SetUp() override {
        DataRootTest::SetUp();
        plat::make_dirs(ProgramLogFolder());
        plat::set_clock_for_testing(&clock_);
        clock_.set_local_time({2025, 3, 9, 10, 4, 5, 7, 0});
        saved_log_ = m_Config.m_Log;
        m_Config.m_Log = 1;
    }
    void TearDown() override {
        m_Config.m_Log = saved_log_;
        plat::set_clock_for_testing(nullptr);
        DataRootTest::TearDown();
    }
    std::string Log(const char* name) { return ReadFile(ProgramLogFolder() + name); }
    void Touch(const std::string& path, int64_t unix_seconds) {
        WriteFile(path, "x\n");
        utimbuf times{static_cast<time_t>(unix_seconds), static_cast<time_t>(unix_seconds)};
        ASSERT_EQ(utime(path.c_str(), &times), 0);
    }

    plat::ManualClock clock_;
    int saved_log_ = 1;
};

TEST_F(ProgramLogTest, LineIsStampFollowedByMessage) {
    WriteLog("open %s %d\n", "dbR.mdb", 3);
    EXPECT_EQ(Log("2025-03-09.log"), "2025-03-09 10:04:05 007    open dbR.mdb 3\n");
}

// Texts from boxes and files reach the log through the callers' formats: none of them may end
// the line early or forge a line of its own.
TEST_F(ProgramLogTest, ControlBytesOfTheMessageAreEscapedButItsLineEndsKept) {
    struct Case {
        std::string text, logged;
    } cases[] = {
        {"138\r\n2027-01-01 00:00:00 000    login ok FORGED",
         "138\\x0d\\x0a2027-01-01 00:00:00 000    login ok FORGED"},
        {std::string("a\tb\x1b[2J\x7f", 8), "a\\x09b\\x1b[2J\\x7f"},
        {"\xe5\x8c\x97\xe4\xba\xac", "\xe5\x8c\x97\xe4\xba\xac"},
    };
    std::string expected;
    for (const Case& c : cases) {
        WriteLog("calling : %s\n", c.text.c_str());
        expected += "2025-03-09 10:04:05 007    calling : " + c.logged + "\n";
    }
    WriteLog("vask_close stop\n\n");
    expected += "2025-03-09 10:04:05 007    vask_close stop\n\n";
    EXPECT_EQ(Log("2025-03-09.log"), expected);
}

TEST_F(ProgramLogTest, NothingWrittenWhileLogIsOff) {
    m_Config.m_Log = 0;
    WriteLog("hidden\n");
    EXPECT_TRUE(plat::list_dir(ProgramLogFolder()).empty());
}

TEST_F(ProgramLogTest, FirstLineAfterMidnightOpensTheNextDaysFile) {
    clock_.set_local_time({2025, 3, 9, 23, 59, 59, 500, 0});
    WriteLog("a\n");
    WriteLog("b\n");
    clock_.advance_ms(600);
    WriteLog("c\n");
    EXPECT_EQ(Log("2025-03-09.log"), "2025-03-09 23:59:59 500    a\n2025-03-09 23:59:59 500    b\n");
    EXPECT_EQ(Log("2025-03-10.log"), "2025-03-10 00:00:00 100    c\n");
}

TEST_F(ProgramLogTest, LongMessagesAreWholeUpTo2047Bytes) {
    const std::string stamp = "2025-03-09 10:04:05 007    ";
    const std::string exact(2047, 'e');
    WriteLog("%s", exact.c_str());
    EXPECT_EQ(Log("2025-03-09.log"), stamp + exact);
    plat::remove_file(ProgramLogFolder() + "2025-03-09.log");
    const std::string longer(3000, 'l');
    WriteLog("%s", longer.c_str());
    EXPECT_EQ(Log("2025-03-09.log"), stamp + std::string(2047, 'l'));
}

TEST_F(ProgramLogTest, LinesFromManyThreadsStayWhole) {
    constexpr int kThreads = 4, kLines = 1000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) WriteLog("thread %d line %04d %s\n", t, i, "payload-payload");
        });
    for (auto& th : threads) th.join();
    const std::string log = Log("2025-03-09.log");
    std::vector<int> next(kThreads, 0);
    size_t count = 0;
    for (size_t start = 0; start < log.size();) {
        const size_t end = log.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = log.substr(start, end - start);
        int t = -1, i = -1;
        char tail[32] = {};
        ASSERT_EQ(sscanf(line.c_str(), "2025-03-09 10:04:05 007    thread %d line %d %31s", &t, &i, tail), 3)
            << line;
        ASSERT_EQ(std::string(tail), "payload-payload") << line;
        ASSERT_TRUE(t >= 0 && t < kThreads);
        EXPECT_EQ(i, next[t]++) << "lines of one thread keep their order";
        ++count;
        start = end + 1;
    }
    EXPECT_EQ(count, static_cast<size_t>(kThreads * kLines));
}

TEST_F(ProgramLogTest, PurgeRemovesOnlyOldProgramLogsInItsFolder) {
    // Now: 2025-03-09 10:04:05 local; the cut-off date is 2025-03-02.
    const int64_t now = clock_.unix_seconds();
    const int64_t day = 86400;
    const std::string folder = ProgramLogFolder();
    struct Case {
        std::string path;
        int64_t mtime;
        bool removed;
    } cases[] = {
        {folder + "2025-03-01.log", now - 8 * day, true},
        {folder + "2025-03-03.log", now - 6 * day, false},
        {folder + "2025-03-02.log", now - 7 * day - 10 * 3600, true},    // early on the cut-off date
        {folder + "2025-03-02b.log", now - 7 * day + 13 * 3600, false},  // a name of another form
        {folder + "2025-03-02x.log", now - 30 * day, false},
        {folder + "tarvel-20250101.log", now - 60 * day, false},  // the library's own log
        {folder + "notes.log", now - 60 * day, false},
        {At("2025-01-01.log"), now - 60 * day, false},  // outside the log folder
    };
    for (const Case& c : cases) Touch(c.path, c.mtime);
    // The cut-off date itself, late in that day, is still removed.
    Touch(folder + "2025-03-04.log", now - 7 * day + 13 * 3600);
    plat::make_dirs(folder + "2025-01-01.log.d");
    PurgeOldLogs();
    for (const Case& c : cases) EXPECT_EQ(!plat::file_exists(c.path), c.removed) << c.path;
    EXPECT_FALSE(plat::file_exists(folder + "2025-03-04.log"));
    EXPECT_TRUE(plat::is_dir(folder + "2025-01-01.log.d"));
}

}  // namespace
