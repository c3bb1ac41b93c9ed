// The work behind the exported functions, on a library state of the test's own.
#include "clock_support.h"
#include "devicelink/tarvel_library.h"
#include "log_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

using namespace tarvel;

namespace {

int quiet_callback(const char*, const char*, const char*, const char*) { return 0; }

class LibraryState : public ::testing::Test {
  protected:
    StandingClock clock;
};

TEST_F(LibraryState, WithoutManagerEveryForwardingExportAnswersMinus1AndLogsItsEntry) {
    Library lib(Library::Manager::kNone);
    LogTail log;
    const char* host_out = nullptr;
    int32_t channel_out = 0;
    const struct {
        std::function<int32_t()> call;
        const char* entry;  // null: the export writes no entry line of its own
    } cases[] = {
        {[&] { return lib.open(quiet_callback); }, "rova_open()"},
        {[&] { return lib.tarvel_open("233.0.0.190", 6636); }, nullptr},
        {[&] { return lib.rtm_connect("10.0.0.9:6637", "admin", "pw"); },
         "rova_rtm_connect( host:10.0.0.9:6637, username:admin )"},
        {[&] { return lib.rtm_disconn("10.0.0.9:6637"); }, "rova_rtm_disconn( host:10.0.0.9:6637 )"},
        {[&] { return lib.rtm_monitor_start("10.0.0.9:6637", 2); },
         "rova_rtm_monitor_start( host:10.0.0.9:6637, ch:2 )"},
        {[&] { return lib.rtm_monitor_stop(); }, "rova_rtm_monitor_stop()"},
        {[&] { return lib.rtm_get_current_monitor(&host_out, &channel_out); }, "rova_rtm_get_current_monitor()"},
        {[&] { return lib.rtm_get_channel_number("10.0.0.9:6637"); },
         "rova_rtm_get_channel_number( 10.0.0.9:6637 )"},
        {[&] { return lib.rtm_record_file("/tmp/x.wav"); }, "rova_rtm_record_file( /tmp/x.wav )"},
        {[&] { return lib.rtm_stop_record(); }, "rova_rtm_stop_record()"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), ROVA_NOT_INITIALISED) << (c.entry ? c.entry : "tarvel_open");
        if (c.entry) {
            EXPECT_EQ(log.count(kInfo, c.entry), 1) << c.entry;
        }
    }
    EXPECT_EQ(lib.link().callback.load(), nullptr);  // not stored without a manager

    lib.close();  // works without a manager too
    EXPECT_TRUE(log.has(kInfo, "rova_close()"));
    EXPECT_TRUE(lib.link().stopping());
}

TEST_F(LibraryState, ConnectRefusesHostsItCannotUse) {
    Library lib;
    LogTail log;
    const std::string long_host = "10.0.0.9:" + std::string(1015, '7');  // 1024 characters
    const struct {
        const char* host;
        int32_t rc;
        const char* error_line;
    } cases[] = {
        {"192.168.0.190", ROVA_BAD_ARGUMENT, "rova_rtm_connect( 192.168.0.190 ) error: host invalid format"},
        {nullptr, ROVA_BAD_ARGUMENT, "rova_rtm_connect(  ) error: host invalid format"},
        {long_host.c_str(), ROVA_BAD_ARGUMENT, nullptr},
        {"192.168.0.190:6637", ROVA_OK, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lib.rtm_connect(c.host, "admin", "s3cret-pw"), c.rc) << (c.host ? c.host : "null");
        if (c.error_line) {
            EXPECT_TRUE(log.has(kErr, c.error_line)) << c.error_line;
        }
    }
    EXPECT_EQ(log.count(kErr, "rova_rtm_connect( " + long_host + " ) error: host invalid format"), 1);
    EXPECT_TRUE(log.has(kInfo, "rova_rtm_connect( host:, username:admin )"));
    EXPECT_FALSE(log.mentions("s3cret-pw"));
}

TEST_F(LibraryState, MulticastGroupMustFitItsRecord) {
    Library lib;
    EXPECT_EQ(lib.tarvel_open(nullptr, 6636), ROVA_BAD_ARGUMENT);
    EXPECT_EQ(lib.tarvel_open(std::string(128, '1').c_str(), 6636), ROVA_BAD_ARGUMENT);
    EXPECT_NE(lib.tarvel_open(std::string(127, '1').c_str(), 6636), ROVA_BAD_ARGUMENT);
}

TEST_F(LibraryState, OpenAfterCloseAnswers0ButTheStopFlagStays) {
    Library lib;
    EXPECT_EQ(lib.open(quiet_callback), ROVA_OK);
    EXPECT_EQ(lib.link().callback.load(), &quiet_callback);
    lib.close();
    EXPECT_EQ(lib.link().callback.load(), nullptr);
    EXPECT_TRUE(lib.link().stopping());
    EXPECT_EQ(lib.open(quiet_callback), ROVA_OK);
    EXPECT_TRUE(lib.link().stopping());
}

TEST_F(LibraryState, UnloadJoinsThePlayThreadsAndSaysGoodbye) {
    LogTail log;
    {
        Library lib;
        lib.open(quiet_callback);
        lib.open(quiet_callback);  // while open, a second call starts no second play thread
    }
    EXPECT_EQ(log.count(kInfo, "PopupManager::OnPlayVoiceThreadProc++"), 1);
    EXPECT_EQ(log.count(kInfo, "PopupManager::OnPlayVoiceThreadProc--"), 1);
    EXPECT_TRUE(log.has(kInfo, ". DLL_PROCESS_DETACH TlsFree( 0x0 )"));
    const std::vector<std::string> lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("DLL_PROCESS_DETACH"), std::string::npos);
}

// The callback of the in-flight test: it holds the delivery open until rova_close has begun.
std::atomic<bool> g_entered{false}, g_closing{false}, g_finished{false};
int slow_callback(const char*, const char*, const char*, const char*) {
    g_entered = true;
    while (!g_closing) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    g_finished = true;
    return 0;
}

TEST_F(LibraryState, CloseReturnsOnlyWhenNoCallbackIsInFlight) {
    Library lib;
    lib.open(slow_callback);
    // A delivery from a thread the library doesn't own, as a test thread stands in for one.
    std::thread receiver([&] { callback(lib.link(), nullptr, "h:1", "", "network_timeout", nullptr); });
    while (!g_entered) std::this_thread::yield();
    g_closing = true;
    lib.close();
    EXPECT_TRUE(g_finished);
    receiver.join();
}

}  // namespace
