// The manager's open and close: the threads it starts are joined, also when a callback closes it.
#include "clock_support.h"
#include "devicelink/tarvel_library.h"
#include "devicelink/tarvel_mgr.h"
#include "log_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

using namespace tarvel;

namespace {

class Manager : public ::testing::Test {
  protected:
    StandingClock clock;
    HostLink link;
};

TEST_F(Manager, CloseRunsItsStepsInOrderAndJoinsEveryThread) {
    PopupManager manager(link);
    LogTail log;
    ASSERT_EQ(manager.open(), 0);
    ASSERT_EQ(manager.open(), 0);
    std::atomic<int> ran{0};
    manager.start_thread([&] {
        while (!manager.stopping() && manager.running()) plat::sleep_ms(1);
        ++ran;
    });
    link.stop_flag = 1;
    manager.close();
    EXPECT_EQ(manager.thread_count(), 0u);
    EXPECT_EQ(ran, 1);

    std::vector<std::string> order;
    for (const std::string& line : log.lines())
        for (const char* step : {"PopupManager::open()", "PopupManager::close++", "PopupManager::close--",
                                 "PopupManager::OnPlayVoiceThreadProc--"})
            if (line.size() >= std::string(step).size() &&
                line.compare(line.size() - std::string(step).size(), std::string::npos, step) == 0)
                order.push_back(step);
    const std::vector<std::string> expected = {
        "PopupManager::open()", "PopupManager::open()", "PopupManager::close++",
        "PopupManager::OnPlayVoiceThreadProc--", "PopupManager::close--"};  // one play thread
    EXPECT_EQ(order, expected);

    // The closing thread's own steps: the sound device, then the multicast group.
    auto ends_with = [](const std::string& line, const std::string& end) {
        return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    };
    char audio[64];
    std::snprintf(audio, sizeof audio, "%-21s   %s   ", "audio", kInfo);
    const std::vector<std::string> steps = {"PopupManager::close++", std::string(audio) + "play_stop()",
                                            std::string(audio) + "close()", "multicast_close()++",
                                            "multicast_close()--", "PopupManager::close--"};
    std::vector<std::string> closing;
    for (const std::string& line : log.lines())
        for (const std::string& step : steps)
            if (ends_with(line, step)) closing.push_back(step);
    EXPECT_EQ(closing, steps);

    manager.close();  // a second close finds nothing to do
    EXPECT_EQ(log.count(kInfo, "PopupManager::close--"), 2);
}

// A host that closes the library from inside its callback, on the library's own thread.
Library* g_library = nullptr;
std::atomic<bool> g_close_returned{false};
int closing_callback(const char*, const char*, const char*, const char*) {
    g_library->close();
    g_close_returned = true;
    return 0;
}

TEST_F(Manager, CloseFromInsideACallbackDoesNotWaitForItself) {
    LogTail log;
    {
        Library lib;
        g_library = &lib;
        lib.open(closing_callback);
        PopupManager* manager = lib.manager();
        std::atomic<bool> delivered{false};
        manager->start_thread([manager, &delivered] {
            manager->dispatch(nullptr, "10.0.0.1:6637", "realtime_monitor", "idle", nullptr);
            delivered = true;
        });
        while (!delivered) plat::sleep_ms(1);
        EXPECT_TRUE(g_close_returned);
        EXPECT_EQ(lib.link().callback.load(), nullptr);
        g_library = nullptr;
    }  // unload joins the thread that closed
    EXPECT_TRUE(log.has(kInfo, "--callback()"));
    EXPECT_EQ(log.count(kInfo, "PopupManager::OnPlayVoiceThreadProc--"), 1);
}

}  // namespace
