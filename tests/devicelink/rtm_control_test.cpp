#include "box_sim.h"
#include "net_host.h"
#include "private_netns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using boxsim::MonitorService;

class RtmControl : public ::testing::Test {
  protected:
    void SetUp() override { REQUIRE_PRIVATE_NETNS(); }
    void connect_working(MonitorService& box) {
        size_t before = nettest::count_word(host_.events(), "login_success");
        ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "admin", "pw"), 0);
        ASSERT_TRUE(host_.wait_word("login_success", before + 1));
    }
    std::string current_host() {
        const char* host = nullptr;
        int32_t channel = 99;
        EXPECT_EQ(host_.lib().rtm_get_current_monitor(&host, &channel), 0);
        return std::string(host ? host : "(null)") + "#" + std::to_string(channel);
    }
    // Alives the box receives after request `from` may still be ones sent before the change;
    // once one carries `channel` (null: no channel), the next `more` must carry it too.
    static ::testing::AssertionResult settles_on(MonitorService& box, size_t from, const Json::Value& channel,
                                                 int more = 2) {
        int matched = -1;
        for (size_t i = from; matched < more; ++i) {
            auto r = box.wait_any(i);
            if (!r) return ::testing::AssertionFailure() << "no more alives after " << i;
            if (r->word != "alive") continue;
            Json::Value got = r->json.isMember("data") ? r->json["data"]["monitor_channel"] : Json::Value();
            if (got == channel)
                ++matched;
            else if (matched >= 0)
                return ::testing::AssertionFailure() << "went back to " << r->bytes;
        }
        return ::testing::AssertionSuccess();
    }
    nettest::Host host_;
};

TEST_F(RtmControl, StartAnswersAndWhatItLeavesAsCurrent) {
    MonitorService a("127.0.0.2"), waiting("127.0.0.3");
    waiting.answer_login(MonitorService::Login::silent);
    connect_working(a);
    ASSERT_EQ(host_.lib().rtm_connect(waiting.host().c_str(), "admin", "pw"), 0);
    ASSERT_TRUE(waiting.wait_request("login"));

    const std::string a_host = a.host(), waiting_host = waiting.host();
    ASSERT_EQ(host_.lib().rtm_monitor_start(a_host.c_str(), 7), 0);
    EXPECT_EQ(current_host(), a_host + "#7");
    struct Case {
        const char* host;
        int channel;
        int result;
        bool clears;
    } cases[] = {
        {nullptr, 1, -6, false},
        {"", 1, -6, false},
        {a_host.c_str(), -1, -6, false},
        {"127.0.0.9:6637", 0, -7, true},
        {a_host.c_str(), 8, -8, true},        // channels 0..7
        {waiting_host.c_str(), 0, -8, true},  // no login yet: no channels
    };
    for (const Case& c : cases) {
        ASSERT_EQ(host_.lib().rtm_monitor_start(a_host.c_str(), 7), 0);
        EXPECT_EQ(host_.lib().rtm_monitor_start(c.host, c.channel), c.result)
            << (c.host ? c.host : "null") << " " << c.channel;
        EXPECT_EQ(current_host(), c.clears ? "#-1" : a_host + "#7");
    }
    EXPECT_EQ(host_.lib().rtm_get_channel_number(nullptr), -6);
    EXPECT_EQ(host_.lib().rtm_get_channel_number("127.0.0.9:6637"), -7);
    EXPECT_EQ(host_.lib().rtm_get_channel_number(waiting.host().c_str()), 0);
    EXPECT_EQ(nettest::log_lines("( 127.0.0.9:6637, 0 ) but host not find").size(), 1u);
}

TEST_F(RtmControl, SwitchingBoxesTellsEachBoxWhatToSend) {
    MonitorService a("127.0.0.2"), b("127.0.0.3");
    connect_working(a);
    connect_working(b);
    size_t at_a = a.requests().size(), at_b = b.requests().size();
    ASSERT_EQ(host_.lib().rtm_monitor_start(a.host().c_str(), 2), 0);
    EXPECT_TRUE(settles_on(a, at_a, 2));
    EXPECT_TRUE(settles_on(b, at_b, Json::Value()));

    at_a = a.requests().size();
    at_b = b.requests().size();
    ASSERT_EQ(host_.lib().rtm_monitor_start(b.host().c_str(), 0), 0);
    EXPECT_EQ(current_host(), b.host() + "#0");
    EXPECT_TRUE(settles_on(a, at_a, Json::Value()));
    EXPECT_TRUE(settles_on(b, at_b, 0, 3));
    bool exact = false;
    for (const auto& r : b.requests())
        exact |= r.bytes ==
                 R"({"data":{"monitor_channel":0},"message":"alive","message_kind":"realtime_monitor"})"
                 "\n";
    EXPECT_TRUE(exact);

    at_a = a.requests().size();
    at_b = b.requests().size();
    ASSERT_EQ(host_.lib().rtm_monitor_stop(), 0);
    EXPECT_EQ(current_host(), "#-1");
    EXPECT_TRUE(settles_on(a, at_a, Json::Value()));
    EXPECT_TRUE(settles_on(b, at_b, Json::Value()));
}

TEST_F(RtmControl, ConnectTwiceKeepsOneClient) {
    MonitorService box;
    connect_working(box);
    ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "other", "creds"), 0);
    ASSERT_TRUE(box.wait_request("alive", 3));
    for (const auto& r : box.requests()) {
        EXPECT_EQ(r.from, box.requests()[0].from) << "a second client appeared";
        if (r.word == "login") {
            EXPECT_EQ(r.json["data"]["username"], "admin") << "credentials changed while logged in";
        }
    }
}

TEST_F(RtmControl, CloseLogsEveryClientOutInTurn) {
    MonitorService a("127.0.0.2"), b("127.0.0.3");
    connect_working(a);
    connect_working(b);
    ASSERT_EQ(host_.lib().rtm_monitor_start(a.host().c_str(), 1), 0);
    auto started = std::chrono::steady_clock::now();
    host_.lib().close();
    auto took = std::chrono::steady_clock::now() - started;
    auto la = a.wait_request("logout"), lb = b.wait_request("logout");
    ASSERT_TRUE(la && lb);
    EXPECT_EQ(a.count("logout") + b.count("logout"), 2u);
    auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(lb->at - la->at).count();
    std::printf("logouts %lld ms apart; rova_close took %lld ms\n", (long long)gap,
                (long long)std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
    EXPECT_EQ(a.requests().back().word, "logout");
    EXPECT_EQ(b.requests().back().word, "logout");

    // Closed again, as at unload: no second logout is tried on the shut-down sockets.
    host_.lib().close();
    EXPECT_EQ(nettest::log_lines("rtm_send_logout sendto").size(), 2u);
    EXPECT_TRUE(nettest::log_lines("when send login").empty());
}

}  // namespace
