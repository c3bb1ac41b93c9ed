// The network parts through the exported functions of libtarvel.so itself, with the real
// intervals. rova_close ends the library for good, so these want a process per test (ctest's way).
#include "devicelink/tarvel_api.h"

#include "box_sim.h"
#include "private_netns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

using boxsim::MonitorService;
using boxsim::MulticastSender;

std::mutex g_lock;
std::condition_variable g_changed;
std::vector<std::string> g_events;  // "word host sender channel"

int on_event(const char* host, const char* sender, const char*, const char* word) {
    int32_t channel = -1;
    rova_msg_get_int("/data/channel", &channel);
    std::lock_guard<std::mutex> g(g_lock);
    g_events.push_back(std::string(word ? word : "(null)") + " " + (host ? host : "(none)") + " " + sender +
                       " " + std::to_string(channel));
    g_changed.notify_all();
    return 0;
}

bool wait_events(size_t n) {
    std::unique_lock<std::mutex> g(g_lock);
    return g_changed.wait_for(g, boxsim::kPatience, [&] { return g_events.size() >= n; });
}

uint16_t free_port() {
    plat::UdpSocket probe;
    probe.open();
    probe.bind({plat::kAnyAddress, 0});
    return probe.local_endpoint().port;
}

TEST(NetExports, MulticastAndMonitorEventsReachTheHost) {
    REQUIRE_PRIVATE_NETNS();
    ASSERT_EQ(rova_open(&on_event), 0);
    uint16_t port = free_port();
    EXPECT_EQ(tarvel_open("233.0.0.190", 70000), ROVA_BAD_ARGUMENT);
    ASSERT_EQ(tarvel_open("233.0.0.190", port), 0);
    MulticastSender("233.0.0.190", port).send(MulticastSender::call_report(5, "139", 4), "127.0.0.4");
    ASSERT_TRUE(wait_events(1));

    MonitorService box;
    ASSERT_EQ(rova_rtm_connect(box.host().c_str(), "admin", "pw"), 0);
    ASSERT_TRUE(wait_events(2));
    ASSERT_EQ(rova_rtm_monitor_start(box.host().c_str(), 3), 0);
    box.send_event("answer", 3);
    ASSERT_TRUE(wait_events(3));
    const char* current = nullptr;
    int32_t channel = -1;
    ASSERT_EQ(rova_rtm_get_current_monitor(&current, &channel), 0);
    EXPECT_EQ(std::string(current) + "#" + std::to_string(channel), box.host() + "#3");
    EXPECT_EQ(rova_rtm_get_channel_number(box.host().c_str()), 8);
    std::lock_guard<std::mutex> g(g_lock);
    EXPECT_EQ(g_events[0], "call_report (none) 127.0.0.4 4");
    EXPECT_EQ(g_events[1], "login_success " + box.host() + " 127.0.0.2 -1");
    EXPECT_EQ(g_events[2], "answer " + box.host() + " 127.0.0.2 3");
}

TEST(NetExports, CloseLogsEveryClientOutAboutATenthOfASecondApart) {
    REQUIRE_PRIVATE_NETNS();
    ASSERT_EQ(rova_open(&on_event), 0);
    MonitorService a("127.0.0.2"), b("127.0.0.3");
    ASSERT_EQ(rova_rtm_connect(a.host().c_str(), "admin", "pw"), 0);
    ASSERT_EQ(rova_rtm_connect(b.host().c_str(), "admin", "pw"), 0);
    ASSERT_TRUE(wait_events(2));
    // With the real 5 s interval the first alive follows the login within the first second.
    ASSERT_TRUE(a.wait_request("alive") && b.wait_request("alive"));
    auto started = std::chrono::steady_clock::now();
    rova_close();
    auto took = std::chrono::steady_clock::now() - started;
    auto la = a.wait_request("logout"), lb = b.wait_request("logout");
    ASSERT_TRUE(la && lb);
    EXPECT_EQ(a.count("logout") + b.count("logout"), 2u);
    EXPECT_EQ(a.requests().back().word, "logout");
    EXPECT_EQ(b.requests().back().word, "logout");
    // Not asserted (no timed assertions): printed for the reader.
    auto ms = [](auto d) {
        return (long long)std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    std::printf("logouts %lld ms apart; rova_close took %lld ms\n", ms(lb->at - la->at), ms(took));
    EXPECT_EQ(rova_rtm_connect(a.host().c_str(), "admin", "pw"), 0) << "still answers after the close";
}

}  // namespace
