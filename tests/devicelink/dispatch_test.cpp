// The dispatcher: what the host callback sees, what the log says, and what survives a throw.
#include "devicelink/tarvel_dispatch.h"
#include "devicelink/tarvel_msg.h"
#include "json_support.h"
#include "log_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace tarvel;

namespace {

// The callback is a plain function pointer: it reports into this record.
struct Seen {
    int calls = 0;
    std::string host, sender, kind, word;
    int channel_rc = 99;
    int32_t channel = -1;
    uint32_t uchannel = 0;
    int32_t type = -1;
    char from[32] = "";
};
thread_local Seen t_seen;
std::atomic<int> g_calls{0};

int record_callback(const char* host, const char* sender, const char* kind, const char* word) {
    ++g_calls;
    Seen& s = t_seen;
    ++s.calls;
    s.host = host ? host : "(none)";
    s.sender = sender ? sender : "(none)";
    s.kind = kind ? kind : "(none)";
    s.word = word ? word : "(none)";
    s.channel_rc = msg_get_int("/data/channel", &s.channel);
    msg_get_uint("//data/channel", &s.uchannel);
    msg_get_value_type("/data", &s.type);
    int32_t length = sizeof s.from;
    msg_get_string("/from", s.from, &length);
    return 0;
}

int throwing_callback(const char*, const char*, const char*, const char*) {
    ++g_calls;
    throw 42;  // not even a std::exception
}

int converting_callback(const char*, const char*, const char*, const char*) {
    uint32_t u = 0;
    msg_get_uint("/data/offset", &u);  // negative: raises the conversion error
    return 0;
}

uint32_t address(unsigned a, unsigned b, unsigned c, unsigned d) {
    uint32_t addr;
    const unsigned char bytes[4] = {static_cast<unsigned char>(a), static_cast<unsigned char>(b),
                                    static_cast<unsigned char>(c), static_cast<unsigned char>(d)};
    std::memcpy(&addr, bytes, 4);  // network byte order: first byte first
    return addr;
}

class Dispatcher : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls = 0;
        t_seen = Seen{};
    }
    HostLink link;
    LogTail log;
};

TEST_F(Dispatcher, WithoutCallbackNothingIsCalledOrLogged) {
    const Json::Value msg = parse_json(R"({"message_kind":"alive","message":"x"})");
    const uint32_t from = address(10, 0, 0, 5);
    EXPECT_EQ(callback(link, &from, nullptr, "alive", "x", &msg), 0);
    EXPECT_EQ(g_calls, 0);
    EXPECT_FALSE(log.mentions("callback"));
}

TEST_F(Dispatcher, MulticastMessageIsCurrentDuringTheCallOnly) {
    link.callback = record_callback;
    const Json::Value msg =
        parse_json(R"({"message_kind":"call_report","message":"m","from":"box-7","data":{"channel":4}})");
    const uint32_t from = address(192, 168, 0, 190);
    EXPECT_EQ(callback(link, &from, nullptr, "call_report", "m", &msg), 0);
    EXPECT_EQ(t_seen.calls, 1);
    EXPECT_EQ(t_seen.host, "(none)");
    EXPECT_EQ(t_seen.sender, "192.168.0.190");
    EXPECT_EQ(t_seen.kind, "call_report");
    EXPECT_EQ(t_seen.word, "m");
    EXPECT_EQ(t_seen.channel_rc, ROVA_OK);
    EXPECT_EQ(t_seen.channel, 4);
    EXPECT_EQ(t_seen.uchannel, 4u);
    EXPECT_EQ(t_seen.type, ROVA_TYPE_OBJECT);
    EXPECT_STREQ(t_seen.from, "box-7");
    int32_t after = 0;
    EXPECT_EQ(msg_get_int("/data/channel", &after), ROVA_NO_VALUE);  // unbound again
    EXPECT_TRUE(log.has(kInfo, "++callback(  NULL, 192.168.0.190, call_report, m )"));
    EXPECT_TRUE(log.has(kInfo, "--callback()"));
}

TEST_F(Dispatcher, NetworkTimeoutHasNoSenderKindOrMessage) {
    link.callback = record_callback;
    EXPECT_EQ(callback(link, nullptr, "10.1.1.1:6637", "", "network_timeout", nullptr), 0);
    EXPECT_EQ(t_seen.host, "10.1.1.1:6637");
    EXPECT_EQ(t_seen.sender, "");
    EXPECT_EQ(t_seen.kind, "");
    EXPECT_EQ(t_seen.word, "network_timeout");
    EXPECT_EQ(t_seen.channel_rc, ROVA_NO_VALUE);
    EXPECT_TRUE(log.has(kErr, "rova_msg_get_int( /data/channel ) fail: TLS data is NULL"));
    EXPECT_TRUE(log.has(kInfo, "++callback(  10.1.1.1:6637, , , network_timeout )"));
}

TEST_F(Dispatcher, ThrowingCallbackIsCaughtAndTheNextDeliveryRuns) {
    const Json::Value msg =
        parse_json(R"({"message_kind":"call_report","message":"m","data":{"channel":6,"offset":-1}})");
    const uint32_t from = address(10, 0, 0, 7);
    link.callback = throwing_callback;
    EXPECT_EQ(callback(link, &from, nullptr, "call_report", "m", &msg), -1);
    link.callback = converting_callback;
    EXPECT_EQ(callback(link, &from, "10.0.0.7:6637", "realtime_monitor", "idle", &msg), -1);
    link.callback = record_callback;
    EXPECT_EQ(callback(link, &from, nullptr, "call_report", "m", &msg), 0);
    EXPECT_EQ(t_seen.channel, 6);  // the message was bound again after the throws
    EXPECT_TRUE(log.has(kErr, "--callback(  NULL, 10.0.0.7, call_report, m ) exception!"));
    EXPECT_TRUE(log.has(kErr, "--callback(  10.0.0.7:6637, 10.0.0.7, realtime_monitor, idle ) exception!"));
    int32_t after = 0;
    EXPECT_EQ(msg_get_int("/data/channel", &after), ROVA_NO_VALUE);
}

// A box's kind and word reach the host unchanged, but in the log their line ends and other
// control bytes are escaped: a box cannot write a line of its own into the library's log.
TEST_F(Dispatcher, WireTextCannotForgeLogLines) {
    const std::string forged = "\n2026-01-01 00:00:00  1  box   err   forged";
    const std::string kind = "call_report\r" + forged;
    const std::string word = "m" + forged;
    const Json::Value msg = parse_json(R"({"message":"m"})");
    const uint32_t from = address(10, 0, 0, 9);
    link.callback = record_callback;
    EXPECT_EQ(callback(link, &from, nullptr, kind.c_str(), word.c_str(), &msg), 0);
    EXPECT_EQ(t_seen.kind, kind);
    EXPECT_EQ(t_seen.word, word);
    link.callback = throwing_callback;
    EXPECT_EQ(callback(link, &from, nullptr, kind.c_str(), word.c_str(), &msg), -1);

    const std::string escaped = "\\x0a2026-01-01 00:00:00  1  box   err   forged";
    const std::string values = "NULL, 10.0.0.9, call_report\\x0d" + escaped + ", m" + escaped + " )";
    EXPECT_TRUE(log.has(kInfo, "++callback(  " + values));
    EXPECT_TRUE(log.has(kErr, "--callback(  " + values + " exception!"));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        EXPECT_NE(line.rfind("2026-01-01", 0), 0u) << line;  // no line of the box's making
    }
}

TEST_F(Dispatcher, EachThreadSeesItsOwnMessage) {
    link.callback = record_callback;
    constexpr int kThreads = 2;
    constexpr int kRounds = 200;
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const Json::Value msg = parse_json("{\"data\":{\"channel\":" + std::to_string(t) + "}}");
            start.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i) {
                callback(link, nullptr, nullptr, "k", "w", &msg);
                if (t_seen.channel_rc != ROVA_OK || t_seen.channel != t) ++mismatches;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(g_calls, kThreads * kRounds);
}

}  // namespace
