// The library log over a folder of its own, with the clock standing still where a test puts it.
#include "devicelink/tarvel_log.h"
#include "platform/base/clock.h"
#include "platform/base/profile.h"
#include "platform/base/threads.h"
#include "temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace tarvel;

namespace {

constexpr int64_t kDay = 86400;

class LibraryLog : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        root = dir.path() + "/";
        plat::LocalTime t;
        t.year = 2026, t.month = 3, t.day = 4, t.hour = 23, t.minute = 59, t.second = 58;
        clock.set_local_time(t);
        plat::set_clock_for_testing(&clock);
    }
    void TearDown() override { plat::set_clock_for_testing(nullptr); }

    std::string log_file(const char* date) const { return root + "log/tarvel-" + date + ".log"; }

    static std::vector<std::string> lines_of(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // A file in the log folder last modified `age` seconds before the clock's now.
    void make_file(const std::string& name, int64_t age) {
        const std::string path = root + "log/" + name;
        std::ofstream(path) << "x";
        set_age(path, age);
    }
    void set_age(const std::string& path, int64_t age) {
        struct timespec times[2];
        times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(clock.unix_seconds() - age);
        times[0].tv_nsec = times[1].tv_nsec = 0;
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(root + "log/" + name); }

    TempDir dir;
    std::string root;
    plat::ManualClock clock;
};

TEST_F(LibraryLog, LineFormatAndLevelTags) {
    Log log(root);
    const struct {
        int level;
        const char* tag;
    } levels[] = {{1, "err "}, {2, "warn"}, {3, "pmt "}, {4, "    "}, {5, "    "}, {0, "    "}, {9, "    "}};
    for (const auto& l : levels) log.write(l.level, "10.0.0.1:6637", "level %d", l.level);
    log.write(kLogInfo, nullptr, "%s", "no name");
    log.write(kLogInfo, "a-name-longer-than-twenty-one", "%s", "long name");

    const std::vector<std::string> lines = lines_of(log_file("20260304"));
    ASSERT_EQ(lines.size(), 9u);
    const std::string stamp = "2026-03-04 23:59:58  " + std::to_string(plat::current_thread_id()) + "  ";
    auto line = [&](std::string name, const char* tag, const std::string& text) {
        if (name.size() < 21) name.resize(21, ' ');
        return stamp + name + "   " + tag + "   " + text;
    };
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(lines[i], line("10.0.0.1:6637", levels[i].tag, "level " + std::to_string(levels[i].level)));
    EXPECT_EQ(lines[7], line("", "    ", "no name"));
    EXPECT_EQ(lines[8], line("a-name-longer-than-twenty-one", "    ", "long name"));
}

TEST_F(LibraryLog, MessagesOverTheBufferWriteNoLine) {
    Log log(root);
    log.init();
    const std::string fits(32767, 'a');
    const std::string too_long(32768, 'b');
    log.write(kLogInfo, nullptr, "%s", fits.c_str());
    log.write(kLogInfo, nullptr, "%s", too_long.c_str());
    log.write(kLogInfo, nullptr, "%s", "after");
    const std::vector<std::string> lines = lines_of(log_file("20260304"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find(fits), std::string::npos);
    EXPECT_NE(lines.back().find("after"), std::string::npos);
    for (const std::string& line : lines) EXPECT_EQ(line.find("bbbb"), std::string::npos);
}

// Past the compiler's format check, which rejects a null text.
void write_unchecked(Log& log, const char* format, ...) {
    va_list args;
    va_start(args, format);
    log.vwrite(kLogInfo, nullptr, format, args);
    va_end(args);
}

TEST_F(LibraryLog, MessagesReadAsPrintfWritesThem) {
    Log log(root);
    std::vector<std::string> expected;
    auto both = [&](const char* format, auto... args) {
        log.write(kLogInfo, nullptr, format, args...);
        std::vector<char> text(40000);
        const int n = std::snprintf(text.data(), text.size(), format, args...);
        if (n < 32768) expected.emplace_back(text.data());
    };
    both("%s( %d, %s )++", "multicast_open", 6637, "233.0.0.190");
    both("%d %i %u %ld %lu %lld %llu", INT_MIN, -1, UINT_MAX, LONG_MIN, ULONG_MAX, LLONG_MIN, ULLONG_MAX);
    both("100%% %s|%d", "", 0);
    write_unchecked(log, "%s|", static_cast<const char*>(nullptr));  // as glibc's printf writes it
    expected.emplace_back("(null)|");
    both("%5d|%-4s|%x|%02d|%.3s", 42, "ab", 255, 7, "abcdef");  // flags and widths: the full formatter
    const std::string c(32765, 'c');
    both("%s%d", c.c_str(), 12);       // 32767 bytes: fits
    both("%s%d", c.c_str(), 123);      // one too many: no line
    both("%s%d!", c.c_str(), 12);      // cut by the literal behind it
    both("%s%%", (c + "c").c_str());   // cut by the '%' behind it

    const std::string prefix =
        "2026-03-04 23:59:58  " + std::to_string(plat::current_thread_id()) + "  " + std::string(31, ' ');
    std::vector<std::string> messages;
    for (const std::string& line : lines_of(log_file("20260304"))) {
        ASSERT_EQ(line.substr(0, prefix.size()), prefix);
        messages.push_back(line.substr(prefix.size()));
    }
    EXPECT_EQ(messages, expected);
}

TEST_F(LibraryLog, KeepDaysIsWrittenWhenMissingAndReadWhenPresent) {
    const std::string ini = root + "tarvel.ini";
    {
        Log log(root);
        log.init();
        EXPECT_EQ(log.keep_days(), 7);
        EXPECT_EQ(plat::profile_get_int("log", "keep_days", -1, ini), 7);
    }
    ASSERT_EQ(plat::profile_write_string("log", "keep_days", "2", ini), 0);
    Log log(root);
    log.init();
    EXPECT_EQ(log.keep_days(), 2);
    EXPECT_EQ(plat::profile_get_int("log", "keep_days", -1, ini), 2);
}

TEST_F(LibraryLog, StartPurgesOldFilesButNeverFolders) {
    ASSERT_EQ(plat::profile_write_string("log", "keep_days", "2", root + "tarvel.ini"), 0);
    std::filesystem::create_directories(root + "log/old-folder");
    set_age(root + "log/old-folder", 30 * kDay);
    make_file("tarvel-20260301.log", 3 * kDay);
    make_file("not-a-log.txt", 3 * kDay);  // every file is a candidate, whatever its name
    make_file("tarvel-20260303.log", 1 * kDay);

    Log log(root);
    log.init();
    EXPECT_FALSE(exists("tarvel-20260301.log"));
    EXPECT_FALSE(exists("not-a-log.txt"));
    EXPECT_TRUE(exists("tarvel-20260303.log"));
    EXPECT_TRUE(exists("old-folder"));
    const std::vector<std::string> lines = lines_of(log_file("20260304"));
    int listed = 0;
    for (const std::string& line : lines)
        if (line.find("_clear_log_dir() full file = " + root + "log/") != std::string::npos &&
            line.find(" @321") != std::string::npos)
            ++listed;
    EXPECT_EQ(listed, 4);  // each entry is logged, deleted or not
}

TEST_F(LibraryLog, FirstLineOfANewDayPurgesThenGoesToTheNewFile) {
    ASSERT_EQ(plat::profile_write_string("log", "keep_days", "2", root + "tarvel.ini"), 0);
    std::filesystem::create_directories(root + "log");
    make_file("tarvel-20260302.log", 2 * kDay - 1);  // one second inside the keep period
    Log log(root);
    log.write(kLogInfo, nullptr, "%s", "before midnight");
    EXPECT_TRUE(exists("tarvel-20260302.log"));

    clock.advance_ms(3000);  // 2026-03-05 00:00:01
    log.write(kLogInfo, nullptr, "%s", "after midnight");
    EXPECT_FALSE(exists("tarvel-20260302.log"));

    const std::vector<std::string> old_day = lines_of(log_file("20260304"));
    ASSERT_FALSE(old_day.empty());
    EXPECT_NE(old_day.back().find("before midnight"), std::string::npos);
    const std::vector<std::string> new_day = lines_of(log_file("20260305"));
    ASSERT_GE(new_day.size(), 2u);
    EXPECT_EQ(new_day.front().rfind("2026-03-05 00:00:01", 0), 0u);
    EXPECT_NE(new_day.front().find("_clear_log_dir() full file = "), std::string::npos);
    EXPECT_NE(new_day.back().find("after midnight"), std::string::npos);
    int purges = 0;
    for (const std::string& line : new_day)
        if (line.find("tarvel-20260302.log @321") != std::string::npos) ++purges;
    EXPECT_EQ(purges, 1);  // the purge's own lines start no second purge
}

TEST_F(LibraryLog, PurgeOfAMissingFolderAnswersMinus1) {
    Log log(root);
    EXPECT_EQ(log.clear_old_logs(root + "no-such-folder", clock.unix_seconds(), 7), -1);
    std::ofstream(root + "a-file") << "x";
    EXPECT_EQ(log.clear_old_logs(root + "a-file", clock.unix_seconds(), 7), -1);
}

TEST_F(LibraryLog, ConcurrentWritersLeaveWholeLines) {
    Log log(root);
    constexpr int kThreads = 4, kLines = 100;
    {
        std::vector<plat::Thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&log, t] {
                for (int i = 0; i < kLines; ++i) log.write(kLogDetail, "w", "writer %d line %d end", t, i);
            });
        for (auto& th : threads) th.join();
    }
    int count = 0;
    for (const std::string& line : lines_of(log_file("20260304")))
        if (line.find("writer") != std::string::npos) {
            unsigned long tid = 0;
            int t = -1, i = -1;
            ASSERT_EQ(std::sscanf(line.c_str(), "2026-03-04 23:59:58  %lu  w%*[ ]writer %d line %d end", &tid,
                                  &t, &i),
                      3)
                << line;
            EXPECT_EQ(line, "2026-03-04 23:59:58  " + std::to_string(tid) + "  w" +
                                std::string(20 + 10, ' ') + "writer " + std::to_string(t) + " line " +
                                std::to_string(i) + " end");
            ++count;
        }
    EXPECT_EQ(count, kThreads * kLines);
}

// The day's file stays open between lines; moving or deleting it sends the lines soon after to a
// new file under the day's name, and nothing written is lost to a move or written twice.
TEST_F(LibraryLog, AFileMovedOrDeletedIsOpenedAgainUnderTheDaysName) {
    const struct {
        const char* what;
        bool rename;
    } cases[] = {{"renamed", true}, {"deleted", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log log(root);
        log.write(kLogInfo, nullptr, "%s", "first");
        const std::string today = log_file("20260304");
        const std::string moved = root + "log/moved.log";
        if (c.rename)
            ASSERT_EQ(std::rename(today.c_str(), moved.c_str()), 0);
        else
            ASSERT_EQ(std::remove(today.c_str()), 0);
        // The word of the move comes from the system a moment later, on a thread of the log's own.
        int written = 0;
        for (; written < 5000 && !std::filesystem::exists(today); ++written) {
            log.write(kLogInfo, nullptr, "second %d", written);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(std::filesystem::exists(today));
        log.write(kLogInfo, nullptr, "%s", "third");

        const std::vector<std::string> now = lines_of(today);
        ASSERT_EQ(now.size(), 2u);
        EXPECT_NE(now[0].find("second " + std::to_string(written - 1)), std::string::npos);
        EXPECT_NE(now[1].find("third"), std::string::npos);
        if (c.rename) {
            const std::vector<std::string> old = lines_of(moved);
            ASSERT_EQ(old.size(), static_cast<size_t>(written));
            EXPECT_NE(old.front().find("first"), std::string::npos);
            for (int i = 0; i + 1 < written; ++i)
                EXPECT_NE(old[static_cast<size_t>(i) + 1].find("second " + std::to_string(i)), std::string::npos);
        }
        std::filesystem::remove(today);
        std::filesystem::remove(moved);
    }
}

// Lines of another writer of the same file (a second process, a tool) are never overwritten.
TEST_F(LibraryLog, LinesOfAnotherWriterOfTheFileStayWhole) {
    Log log(root);
    log.write(kLogInfo, nullptr, "%s", "ours 1");
    std::ofstream(log_file("20260304"), std::ios::app) << "theirs\n";
    log.write(kLogInfo, nullptr, "%s", "ours 2");
    const std::vector<std::string> lines = lines_of(log_file("20260304"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("ours 1"), std::string::npos);
    EXPECT_EQ(lines[1], "theirs");
    EXPECT_NE(lines[2].find("ours 2"), std::string::npos);
}

// A repeated line: the first as it is, then at most one a second with the count since the line
// before; flush() writes what is still uncounted. Every occurrence is counted exactly once.
TEST_F(LibraryLog, RepeatedLineIsWrittenAtMostOnceASecondWithItsCount) {
    plat::LocalTime noon;
    noon.year = 2026, noon.month = 3, noon.day = 4, noon.hour = 12;
    clock.set_local_time(noon);
    Log log(root);
    log.init();
    RepeatedLine busy(kLogError, "audio", 1000, &log);
    auto busy_lines = [&] {
        std::vector<std::string> texts;
        for (const std::string& line : lines_of(log_file("20260304")))
            if (line.find("fifo busy") != std::string::npos)
                texts.push_back(line.substr(line.find("err ") + 7));
        return texts;
    };
    for (int i = 0; i < 50; ++i) busy.write("%s() but fifo busy!", "play");  // one second's worth
    clock.advance_ms(999);
    busy.write("%s() but fifo busy!", "play");
    EXPECT_EQ(busy_lines(), std::vector<std::string>{"play() but fifo busy!"});

    clock.advance_ms(1);  // a second after the line written
    busy.write("%s() but fifo busy!", "play");
    busy.flush();  // nothing held back: no line
    clock.advance_ms(5000);
    busy.write("%s() but fifo busy!", "play");  // quiet for long: the line as it is
    busy.write("%s() but fifo busy!", "play");
    busy.flush();
    busy.write("%s() but fifo busy!", "play");
    busy.write("%s() but fifo busy!", "play");
    busy.write("%s() but fifo busy!", "play");
    busy.flush();
    EXPECT_EQ(busy_lines(), (std::vector<std::string>{
                                "play() but fifo busy!",
                                "play() but fifo busy! (51 times since the last line)",
                                "play() but fifo busy!",
                                "play() but fifo busy! (once since the last line)",
                                "play() but fifo busy! (3 times since the last line)",
                            }));
}

TEST(SocketErrorText, HasNoLineEnd) {
    for (int code : {1, 13, 98, 111}) {
        const std::string text = socket_error_text(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << code;
    }
    EXPECT_EQ(socket_error_text(987654), "");
}

}  // namespace
