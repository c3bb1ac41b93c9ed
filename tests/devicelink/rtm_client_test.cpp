#include "box_sim.h"
#include "net_host.h"
#include "private_netns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using boxsim::MonitorService;
using nettest::Event;

const std::string kLoginAdmin =
    R"({"data":{"password":"pw","username":"admin"},"message":"login","message_kind":"realtime_monitor"})"
    "\n";
const std::string kAliveNoChannel = R"({"message":"alive","message_kind":"realtime_monitor"})"
                                    "\n";

class RtmClient : public ::testing::Test {
  protected:
    void SetUp() override { REQUIRE_PRIVATE_NETNS(); }
    // Connects and waits until the box has logged the client in.
    void connect_working(MonitorService& box, size_t successes_before = 0) {
        ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "admin", "pw"), 0);
        ASSERT_TRUE(host_.wait_word("login_success", successes_before + 1));
    }
    std::vector<Event> events_of(const std::string& word) {
        std::vector<Event> out;
        for (const Event& e : host_.events())
            if (e.word == word) out.push_back(e);
        return out;
    }
    nettest::Host host_;
};

TEST_F(RtmClient, SilentBoxGetsALoginEachIdleSecondAndNoCallback) {
    MonitorService box;
    box.fall_silent(true);
    ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "admin", "pw"), 0);
    ASSERT_TRUE(box.wait_request("login", 3));
    for (const auto& r : box.requests()) EXPECT_EQ(r.bytes, kLoginAdmin);
    EXPECT_TRUE(host_.events().empty());
    EXPECT_EQ(host_.lib().rtm_get_channel_number(box.host().c_str()), 0);
}

TEST_F(RtmClient, LoginSuccessAndEventsReachTheHostKeepAliveOnly) {
    MonitorService box;
    connect_working(box);
    Event ok = events_of("login_success").at(0);
    EXPECT_EQ(ok.host, box.host());
    EXPECT_EQ(ok.sender, "127.0.0.2");
    EXPECT_EQ(ok.kind, "realtime_monitor");
    EXPECT_EQ(ok.channel_number, 8);
    EXPECT_EQ(host_.lib().rtm_get_channel_number(box.host().c_str()), 8);

    // Alives follow the login, acknowledged by the box; the acks never reach the host.
    ASSERT_TRUE(box.wait_request("alive", 2));
    EXPECT_EQ(box.wait_request("alive", 0)->bytes, kAliveNoChannel);
    box.send_event("incoming", 2, "13800138000");
    box.send_event("hangup", 2);
    box.send_event("someday_word", 1);
    ASSERT_TRUE(host_.wait_count(4));
    std::vector<Event> got = host_.events();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[1].word, "incoming");
    EXPECT_EQ(got[1].channel, 2);
    EXPECT_EQ(got[1].phone, "13800138000");
    EXPECT_EQ(got[1].host, box.host());
    EXPECT_EQ(got[2].word, "hangup");
    EXPECT_EQ(got[3].word, "someday_word");
    EXPECT_EQ(nettest::count_word(got, "alive_ack"), 0u);
}

TEST_F(RtmClient, ChannelCountIsTakenOnlyFromAnInteger) {
    struct Case {
        Json::Value channel_number;
        int expected;
    } cases[] = {{8, 8},
                 {"8", 0},
                 {Json::Value(), 0},
                 {2.5, 0},
                 {-3, -3},
                 {Json::UInt64(3000000000), 0},
                 {Json::Int64(-3000000000LL), 0},
                 {Json::UInt64(UINT64_MAX), 0},
                 {true, 0}};
    std::vector<std::unique_ptr<MonitorService>> boxes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        boxes.push_back(std::make_unique<MonitorService>(("127.0.0." + std::to_string(10 + i)).c_str()));
        boxes.back()->answer_login(MonitorService::Login::success, cases[i].channel_number);
        ASSERT_EQ(host_.lib().rtm_connect(boxes.back()->host().c_str(), "admin", "pw"), 0);
    }
    ASSERT_TRUE(host_.wait_word("login_success", std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(host_.lib().rtm_get_channel_number(boxes[i]->host().c_str()), cases[i].expected) << i;
    // A number that does not fit is logged and taken as absent; the client goes on working.
    EXPECT_EQ(nettest::log_lines("/data/channel_number = 3000000000 out of range, ignored").size(), 1u);
}

TEST_F(RtmClient, RefusingBoxThenNewCredentialsLogsInAgain) {
    MonitorService box;
    box.answer_login(MonitorService::Login::fail, 8, "bad password");
    box.answer_login_only_for("admin", "good");
    ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "admin", "wrong"), 0);
    ASSERT_TRUE(host_.wait_word("login_fail"));
    EXPECT_EQ(events_of("login_fail")[0].reason, "bad password");
    ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "admin", "good"), 0);
    ASSERT_TRUE(host_.wait_word("login_success"));

    std::vector<MonitorService::Request> logins;
    for (const auto& r : box.requests())
        if (r.word == "login") logins.push_back(r);
    ASSERT_GE(logins.size(), 2u);
    EXPECT_EQ(logins[0].json["data"]["password"], "wrong");
    EXPECT_EQ(logins.back().json["data"]["password"], "good");
    for (const auto& r : logins) EXPECT_EQ(r.from, logins[0].from) << "one client, one socket";
    EXPECT_EQ(nettest::count_word(host_.events(), "login_fail"), 1u)
        << "refused once, then silent until new credentials";
    EXPECT_EQ(nettest::log_lines("had exist, modify username & password").size(), 1u);
}

TEST_F(RtmClient, RefusalReasonIsLoggedAndReadable) {
    MonitorService box;
    box.answer_login(MonitorService::Login::fail, 8, "user locked");
    ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "admin", "pw"), 0);
    ASSERT_TRUE(host_.wait_word("login_fail"));
    EXPECT_EQ(events_of("login_fail")[0].reason, "user locked");
    EXPECT_EQ(nettest::log_lines("login failed to 127.0.0.2, reason is user locked").size(), 1u);
}

// Texts of the box's making reach the host whole but cannot start lines of the log.
TEST_F(RtmClient, BoxTextsInClientLinesCannotForgeLogLines) {
    MonitorService box;
    box.answer_login(MonitorService::Login::silent);
    ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "admin", "pw"), 0);
    ASSERT_TRUE(box.wait_request("login"));
    box.send_raw(R"({"message_kind":"x\n2026-01-01 forged","message":"login_success"})");
    box.answer_login(MonitorService::Login::fail, 8, "locked\n2026-01-01 forged");
    ASSERT_TRUE(host_.wait_word("login_fail"));
    EXPECT_EQ(events_of("login_fail")[0].reason, "locked\n2026-01-01 forged");
    EXPECT_EQ(nettest::log_lines("got x\\x0a2026-01-01 forged.").size(), 1u);
    EXPECT_EQ(nettest::log_lines("reason is locked\\x0a2026-01-01 forged").size(), 1u);
    for (const std::string& line : nettest::log_lines("forged"))
        EXPECT_NE(line.find("\\x0a2026-01-01 forged"), std::string::npos) << line;
}

TEST_F(RtmClient, SilentWorkingBoxTimesOutThenRecovers) {
    MonitorService box;
    connect_working(box);
    box.fall_silent(true);
    ASSERT_TRUE(host_.wait_word("network_timeout"));
    size_t logins_at_timeout = box.count("login");
    Event t = events_of("network_timeout").at(0);
    EXPECT_EQ(t.host, box.host());
    EXPECT_EQ(t.sender, "");
    EXPECT_EQ(t.kind, "");
    EXPECT_EQ(t.kind_rc, -2) << "no current message during the library's own event";
    ASSERT_TRUE(box.wait_request("login", logins_at_timeout + 1)) << "logins resume after the timeout";
    box.fall_silent(false);
    ASSERT_TRUE(host_.wait_word("login_success", 2));
    EXPECT_EQ(nettest::count_word(host_.events(), "network_timeout"), 1u);
}

TEST_F(RtmClient, UnauthorizedLogsInAgainAtOnceWithoutACallback) {
    MonitorService box;
    connect_working(box);
    for (size_t round = 1; round <= 2; ++round) {
        size_t logins = box.count("login");
        box.send_unauthorized();
        ASSERT_TRUE(box.wait_request("login", logins)) << "round " << round;
        ASSERT_TRUE(host_.wait_word("login_success", round + 1));
    }
    EXPECT_EQ(nettest::count_word(host_.events(), "unauthorized"), 0u);
    EXPECT_EQ(nettest::log_lines("recv unauthorized").size(), 2u);
    for (const std::string& l : nettest::log_lines("recv unauthorized"))
        EXPECT_NE(l.find("   warn   "), std::string::npos);
}

// Sends datagrams from elsewhere as fast as it can until stopped.
class Flood {
  public:
    Flood(MonitorService& box, std::string bytes) : box_(box), bytes_(std::move(bytes)) {
        thread_ = std::thread([this] {
            while (!stop_) {
                box_.send_raw_from_other_port(bytes_);
                box_.send_raw_from("127.0.0.99", box_.endpoint().port, bytes_);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~Flood() {
        stop_ = true;
        thread_.join();
    }

  private:
    MonitorService& box_;
    std::string bytes_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(RtmClient, ForeignSendersAreIgnoredAndSuppressNoDuty) {
    MonitorService box;
    connect_working(box);
    box.answer_alive(false);
    size_t alives = box.count("alive");
    {
        Flood flood(
            box,
            R"({"message_kind":"realtime_monitor","message":"incoming","data":{"channel":5,"phone":"1"}})");
        // The box itself says nothing: alives must still go out on time, and the timeout
        // must come although the socket never stays quiet.
        ASSERT_TRUE(box.wait_request("alive", alives + 2));
        ASSERT_TRUE(host_.wait_word("network_timeout"));
    }
    box.answer_alive(true);
    ASSERT_TRUE(host_.wait_word("login_success", 2));
    box.send_event("idle", 3);
    ASSERT_TRUE(host_.wait_word("idle"));
    EXPECT_EQ(nettest::count_word(host_.events(), "incoming"), 0u) << "a foreign datagram reached the host";
}

TEST_F(RtmClient, VoiceKeepsTheLoginAliveWithoutJsonFromTheBox) {
    MonitorService box;
    connect_working(box);
    box.answer_alive(false);
    size_t alives = box.count("alive");
    // Voice alone for several timeout periods: alives continue, no timeout is reported.
    while (box.count("alive") < alives + 12) {
        box.send_voice(16, std::string(320, '\0'));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    box.send_event("idle", 0);
    ASSERT_TRUE(host_.wait_word("idle"));
    EXPECT_EQ(nettest::count_word(host_.events(), "network_timeout"), 0u);
}

TEST_F(RtmClient, MalformedRepliesAreDroppedWithTheirLines) {
    MonitorService box;
    box.answer_login(MonitorService::Login::silent);
    ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "admin", "pw"), 0);
    ASSERT_TRUE(box.wait_request("login"));
    const std::vector<std::string> bad = {
        "garbage",
        "[1]",
        R"({"message":"login_success"})",
        R"({"message_kind":"other","message":"login_success"})",
        R"({"message_kind":"realtime_monitor","message":7})",
        R"({"message_kind":"realtime_monitor","message":"incoming","data":{"channel":1}})",  // not yet
        std::string("\0\0\0\0RTMV\0\0\x10\0\0\0\0\0", 16),                                   // not yet
    };
    for (const std::string& b : bad) box.send_raw(b);
    box.send_raw(
        R"({"message_kind":"realtime_monitor","message":"login_success","data":{"channel_number":4}})");
    ASSERT_TRUE(host_.wait_word("login_success"));
    for (const std::string& b : bad) box.send_raw(b);
    box.send_event("idle", 1);
    ASSERT_TRUE(host_.wait_word("idle"));
    std::vector<Event> got = host_.events();
    ASSERT_EQ(got.size(), 3u) << "login_success, the incoming sent after login, idle";
    EXPECT_EQ(got[1].word, "incoming");
    EXPECT_EQ(nettest::log_lines("handler_proc_login() JSON parse error").size(),
              2u);  // "garbage", the voice bytes
    EXPECT_EQ(nettest::log_lines("handler_proc_working() JSON parse error").size(), 1u);
    EXPECT_EQ(nettest::log_lines("msgkind error: realtime_monitor expected, got other.").size(), 2u);
    EXPECT_EQ(nettest::log_lines("can't get string '/message_kind'").size(), 4u);
    EXPECT_EQ(nettest::log_lines("can't get string '/message'").size(), 2u);
}

TEST_F(RtmClient, ReconnectWhileTheOldThreadWaitsKeepsOneReceiver) {
    MonitorService box;
    connect_working(box);
    ASSERT_EQ(host_.lib().rtm_disconn(box.host().c_str()), 0);
    ASSERT_TRUE(box.wait_request("logout"));
    ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "admin", "pw"), 0);
    ASSERT_TRUE(host_.wait_word("login_success", 2));
    for (int i = 0; i < 20; ++i) box.send_event("answer", i);
    ASSERT_TRUE(host_.wait_word("answer", 20));
    std::vector<Event> answers = events_of("answer");
    ASSERT_EQ(answers.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(answers[i].channel, i);
    EXPECT_EQ(host_.lib().rtm_get_channel_number(box.host().c_str()), 8);
}

TEST_F(RtmClient, TwoBoxesOnOnePortBothWork) {
    MonitorService a("127.0.0.2");
    MonitorService b("127.0.0.3", a.endpoint().port);
    connect_working(a);
    connect_working(b, 1);
    a.send_event("idle", 1);
    b.send_event("idle", 2);
    ASSERT_TRUE(host_.wait_word("idle", 2));
    std::vector<Event> idle = events_of("idle");
    EXPECT_EQ(idle[0].host == a.host() ? idle[1].host : idle[0].host, b.host());
    // Each client talks from a port of its own: a shared one would hand one box's replies to
    // the other client's socket.
    EXPECT_NE(a.client(), b.client());
}

TEST_F(RtmClient, DisconnectRightAfterConnectLeavesTheThreadItsClient) {
    MonitorService box;
    box.answer_login(MonitorService::Login::silent);
    // The thread may not have started when the map lets go of the client (ASan sees any use
    // after free).
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "admin", "pw"), 0);
        ASSERT_EQ(host_.lib().rtm_disconn(box.host().c_str()), 0);
    }
    box.answer_login(MonitorService::Login::success);
    connect_working(box);
    EXPECT_EQ(nettest::count_word(host_.events(), "login_success"), 1u);
}

TEST_F(RtmClient, DisconnectedClientStopsTalking) {
    MonitorService box;
    connect_working(box);
    ASSERT_EQ(host_.lib().rtm_disconn(box.host().c_str()), 0);
    auto logout = box.wait_request("logout");
    ASSERT_TRUE(logout);
    EXPECT_EQ(logout->bytes, R"({"message":"logout","message_kind":"realtime_monitor"})"
                             "\n");
    EXPECT_EQ(host_.lib().rtm_get_channel_number(box.host().c_str()), -7);
    EXPECT_EQ(host_.lib().rtm_disconn(box.host().c_str()), 0) << "unknown host: 0, nothing sent";
    EXPECT_EQ(host_.lib().rtm_disconn("127.0.0.9:1"), 0);
    // A box on a second port proves the library's loops still run; the first box hears nothing more.
    MonitorService other("127.0.0.3");
    connect_working(other, 1);
    ASSERT_TRUE(other.wait_request("alive", 3));
    EXPECT_EQ(box.requests().back().word, "logout");
}

// A client that can never reach its box (no socket address from its host text, a name that does
// not resolve) tells the host once, as the library's own event on that host; a box reached says
// nothing.
TEST_F(RtmClient, AClientThatCannotReachItsBoxTellsTheHostOnce) {
    const std::vector<std::string> hosts = {"1.2.3:6637", "127.0.0.2:99999", "nosuchbox.invalid:6637"};
    for (const std::string& h : hosts) ASSERT_EQ(host_.lib().rtm_connect(h.c_str(), "u", "p"), 0) << h;
    ASSERT_TRUE(host_.wait_word("connect_fail", hosts.size()));
    MonitorService box;
    connect_working(box);
    host_.lib().close();  // every client thread has ended
    std::vector<std::string> failed;
    for (const Event& e : events_of("connect_fail")) {
        failed.push_back(e.host);
        EXPECT_EQ(e.sender, "");
        EXPECT_EQ(e.kind, "");
        EXPECT_EQ(e.kind_rc, -2) << "no current message during the library's own event";
    }
    std::sort(failed.begin(), failed.end());
    std::vector<std::string> expected = hosts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(failed, expected);
}

TEST_F(RtmClient, BadHostTextsFailWithAClearLineAndSendNothing) {
    const std::vector<std::string> hosts = {"127.0.0.2:0",     "127.0.0.2:",     ":6637",
                                            "127.0.0.2:65536", "127.0.0.2:12ab", "300.1.1.1:6637",
                                            "127.1:6637"};
    for (const std::string& h : hosts) EXPECT_EQ(host_.lib().rtm_connect(h.c_str(), "u", "p"), 0) << h;
    EXPECT_EQ(host_.lib().rtm_connect("127.0.0.2", "u", "p"), -6);
    EXPECT_EQ(host_.lib().rtm_connect(nullptr, "u", "p"), -6);
    EXPECT_EQ(host_.lib().rtm_connect((std::string(1020, '1') + ":6637").c_str(), "u", "p"), -6);
    MonitorService box;  // a good host after the bad ones still works
    connect_working(box);
    host_.lib().close();  // joins every client thread: all their lines are written
    EXPECT_EQ(nettest::log_lines("call udp_open() failed").size(), hosts.size());
    EXPECT_EQ(nettest::log_lines("error: port must be a number from 1 to 65535").size(), 4u);
    EXPECT_EQ(nettest::log_lines("is not an IPv4 address").size(), 3u);
    EXPECT_TRUE(nettest::log_lines("255.255.255.255").empty());
    // Every client thread's last line carries its host in the name column.
    for (const std::string& h : hosts) {
        char end[96];
        std::snprintf(end, sizeof end, "%-21s          rtm_thread_proc--", h.c_str());
        EXPECT_EQ(nettest::log_lines(end).size(), 1u) << h;
    }
}

}  // namespace
