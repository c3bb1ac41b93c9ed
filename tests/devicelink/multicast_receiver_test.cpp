#include "devicelink/multicast_receiver.h"

#include "box_sim.h"
#include "net_host.h"
#include "private_netns.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using boxsim::MulticastSender;
using nettest::Event;

const char* const kGroup = "233.0.0.190";

TEST(MsnFilter, DropsOnlyARepeatOfTheSendersLastNumber) {
    struct Step {
        const char* sender;
        int32_t msn;
        bool repeat;
    };
    const std::vector<std::vector<Step>> runs = {
        {{"a", 7, false}, {"a", 7, true}},
        {{"a", 7, false}, {"a", 8, false}, {"a", 7, false}},
        {{"a", 7, false}, {"b", 7, false}, {"b", 7, true}, {"a", 7, true}},
        {{"a", -1, false}, {"a", -1, true}, {"a", 0, false}},
    };
    for (const auto& run : runs) {
        tarvel::MsnFilter filter;
        for (const Step& s : run)
            EXPECT_EQ(filter.is_repeat(s.sender, s.msn), s.repeat) << s.sender << " " << s.msn;
    }
}

TEST(MsnFilter, ForgetsTheEarliestSenderBeyondItsCap) {
    tarvel::MsnFilter filter(3);
    for (const char* s : {"a", "b", "c", "d"}) EXPECT_FALSE(filter.is_repeat(s, 1));
    EXPECT_EQ(filter.size(), 3u);
    EXPECT_TRUE(filter.is_repeat("d", 1));
    EXPECT_FALSE(filter.is_repeat("a", 1)) << "the first sender should have been forgotten";
    EXPECT_EQ(tarvel::MsnFilter().size(), 0u);
    EXPECT_EQ(tarvel::MsnFilter::kMaxSenders, 4096u);
}

class MulticastApi : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_PRIVATE_NETNS();
        port_ = nettest::free_port();
        ASSERT_EQ(host_.lib().tarvel_open(kGroup, port_), 0);
    }
    // The marker ends a sequence: once it arrived, everything sent before it was handled.
    void send_marker(MulticastSender& tx) { tx.send(MulticastSender::alive(-1, 99), "127.0.0.200"); }
    bool wait_marker() {
        return host_.wait_until(
            [](const std::vector<Event>& e) { return !e.empty() && e.back().sender == "127.0.0.200"; });
    }
    nettest::Host host_;
    uint16_t port_ = 0;
};

TEST_F(MulticastApi, EveryReportReachesTheHostOnceRepeatsDropped) {
    MulticastSender tx(kGroup, port_);
    struct Sent {
        const char* source;
        std::string bytes;
        bool delivered;
    } sent[] = {
        {"127.0.0.2", MulticastSender::call_report(7), true},
        {"127.0.0.2", MulticastSender::call_report(7), false},
        {"127.0.0.3", MulticastSender::call_report(7), true},  // another sender, same number
        {"127.0.0.2", MulticastSender::call_report(8), true},
        {"127.0.0.2", MulticastSender::call_report(7), true},  // only the last number counts
        {"127.0.0.2", MulticastSender::alive(-1), true},       // no msn: never dropped
        {"127.0.0.2", MulticastSender::alive(-1), true},
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":"7"})", true},
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":"7"})", true},
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":7.5})", true},
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":3000000000})", true},
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":3000000000})", false},
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":true})", true},
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":1})", false},  // true counts as 1
        // Beyond 32 bits: out of range, so treated as absent (never dropped, entry unchanged).
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":4294967297})", true},
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":4294967297})", true},
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":-9223372036854775808})", true},
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":18446744073709551615})", true},
        {"127.0.0.2", R"({"message_kind":"alive","message":"alive","msn":1})", false},
    };
    size_t expected = 0;
    for (const Sent& s : sent) {
        tx.send(s.bytes, s.source);
        expected += s.delivered;
    }
    send_marker(tx);
    ASSERT_TRUE(wait_marker());
    std::vector<Event> got = host_.events();
    ASSERT_EQ(got.size(), expected + 1);
    size_t i = 0;
    for (const Sent& s : sent) {
        if (!s.delivered) continue;
        const Event& e = got[i++];
        EXPECT_FALSE(e.has_host);
        EXPECT_EQ(e.sender, s.source);
        EXPECT_EQ(e.kind, s.bytes.find("call_report") != std::string::npos ? "call_report" : "alive");
        EXPECT_EQ(e.word, e.kind);
    }
    EXPECT_EQ(got[0].msn, 7);
    EXPECT_EQ(got[0].channel, 0);
    EXPECT_EQ(got[3].msn, 7);
    EXPECT_EQ(nettest::log_lines("   popup   ").size(), 0u) << "the popup column pads to 21 characters";
    EXPECT_EQ(nettest::log_lines("popup from 127.0.0.3:").size(), 1u);
}

TEST_F(MulticastApi, MalformedDatagramsAreDroppedWithTheirLines) {
    MulticastSender tx(kGroup, port_);
    struct Bad {
        std::string bytes;
        const char* line;
    } bad[] = {
        {"not json", "JSON parse error"},
        {"", "JSON parse error"},
        {std::string(100000 / 2, '['), "JSON parse error"},
        {"[1,2]", "can't get string '/message_kind'"},
        {R"("alive")", "can't get string '/message_kind'"},
        {R"({"message_kind":5,"message":"alive"})", "can't get string '/message_kind'"},
        {R"({"message_kind":"alive"})", "can't get string '/message'"},
        {R"({"message_kind":"alive","message":["alive"]})", "can't get string '/message'"},
    };
    for (const Bad& b : bad) tx.send(b.bytes);
    // With "msn" but no "message": the number is remembered first, so its repeat goes silently.
    tx.send(R"({"message_kind":"alive","msn":41})");
    tx.send(R"({"message_kind":"alive","msn":41})");
    send_marker(tx);
    ASSERT_TRUE(wait_marker());
    EXPECT_EQ(host_.events().size(), 1u) << "only the marker may arrive";

    size_t parse = 0, kind = 0, word = 0;
    for (const Bad& b : bad) {
        std::string l = b.line;
        parse += l == "JSON parse error";
        kind += l.find("message_kind") != std::string::npos;
        word += l == "can't get string '/message'";
    }
    EXPECT_EQ(nettest::log_lines("handle_popup_thread_proc() JSON parse error").size(), parse);
    EXPECT_EQ(nettest::log_lines("JSON format error: can't get string '/message_kind'").size(), kind);
    EXPECT_EQ(nettest::log_lines("JSON format error: can't get string '/message'").size(), word + 1);
    for (const std::string& l : nettest::log_lines("JSON format error"))
        EXPECT_NE(l.find("   err    "), std::string::npos) << l;
}

TEST_F(MulticastApi, LargestDatagramArrivesWhole) {
    MulticastSender tx(kGroup, port_);
    std::string head = R"({"message_kind":"alive","message":"big","data":{"text":")";
    std::string tail = R"("}})";
    std::string text(65507 - head.size() - tail.size(), 'x');
    tx.send(head + text + tail);
    ASSERT_TRUE(host_.wait_word("big"));
    EXPECT_EQ(host_.events()[0].text_length, text.size());
}

TEST_F(MulticastApi, ControlBytesInADatagramCannotForgeLogLines) {
    MulticastSender tx(kGroup, port_);
    tx.send(
        "{\"message_kind\":\"alive\",\"message\":\"alive\",\"x\":\"a\r\n1999-01-01 00:00:00  1  forged\"}");
    ASSERT_TRUE(host_.wait_word("alive"));
    EXPECT_TRUE(nettest::log_lines("forged").size() == 1 &&
                nettest::log_lines("a\\x0d\\x0a1999").size() == 1);
    for (const std::string& l : nettest::log_lines("forged"))
        EXPECT_EQ(l.find("1999"), l.find("a\\x0d\\x0a1999") + 9);
}

TEST(MulticastOpen, BadArgumentsFailAndARetryRetries) {
    REQUIRE_PRIVATE_NETNS();
    nettest::Host host;
    uint16_t port = nettest::free_port();
    const std::string too_long(128, '1');
    struct Case {
        const char* group;
        int port;
        int result;
    } cases[] = {
        {kGroup, -1, -6},
        {kGroup, 65536, -6},
        {nullptr, port, -6},
        {too_long.c_str(), port, -6},
        {"999.0.0.1", port, EINVAL},
        {"192.168.0.190", port, EINVAL},  // not a group
        {"233.0.0", port, EINVAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host.lib().tarvel_open(c.group, c.port), c.result) << (c.group ? c.group : "null");
    // Nothing from the failures stayed behind: this open really joins and receives.
    ASSERT_EQ(host.lib().tarvel_open(kGroup, port), 0);
    EXPECT_EQ(host.lib().tarvel_open("233.0.0.191", port + 1), 0)
        << "already open: answers 0 and changes nothing";
    MulticastSender(kGroup, port).send(MulticastSender::alive(1));
    ASSERT_TRUE(host.wait_word("alive"));
    EXPECT_EQ(nettest::log_lines("error: not a multicast group address").size(), 3u);
}

}  // namespace
