#include "devicelink/rtm_protocol.h"
#include "devicelink/json_wire.h"
#include "devicelink/rtm_client.h"

#include "box_sim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using namespace tarvel;

TEST(RtmProtocol, RequestsGoOutByteExact) {
    struct Case {
        std::string sent, expected;
    } cases[] = {
        {rtm_login_request("admin", "1234"),
         R"({"data":{"password":"1234","username":"admin"},"message":"login","message_kind":"realtime_monitor"})"
         "\n"},
        {rtm_login_request("a\"b", "p\"w\\d/"),
         R"({"data":{"password":"p\"w\\d/","username":"a\"b"},"message":"login","message_kind":"realtime_monitor"})"
         "\n"},
        // 8-bit passwords (GBK bytes, an invalid UTF-8 byte) reach the box unchanged.
        {rtm_login_request("\xe7\xae\xa1", "\xc3\xdc\xff"),
         "{\"data\":{\"password\":\"\xc3\xdc\xff\",\"username\":\"\xe7\xae\xa1\"},"
         "\"message\":\"login\",\"message_kind\":\"realtime_monitor\"}\n"},
        {rtm_login_request("u", "tab\there\x01"),
         R"({"data":{"password":"tab\there\u0001","username":"u"},"message":"login","message_kind":"realtime_monitor"})"
         "\n"},
        {rtm_login_request("", ""),
         R"({"data":{"password":"","username":""},"message":"login","message_kind":"realtime_monitor"})"
         "\n"},
        {rtm_alive_request(0),
         R"({"data":{"monitor_channel":0},"message":"alive","message_kind":"realtime_monitor"})"
         "\n"},
        {rtm_alive_request(15),
         R"({"data":{"monitor_channel":15},"message":"alive","message_kind":"realtime_monitor"})"
         "\n"},
        {rtm_alive_request(-1), R"({"message":"alive","message_kind":"realtime_monitor"})"
                                "\n"},
        {rtm_logout_request(), R"({"message":"logout","message_kind":"realtime_monitor"})"
                               "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.sent, c.expected);
}

TEST(RtmProtocol, DatagramsAreToldApartByTheBytesReceived) {
    struct Case {
        std::string bytes;
        rtm_datagram kind;
    } cases[] = {
        {"", rtm_datagram::ignored},
        {"{", rtm_datagram::json},
        {"\0"s, rtm_datagram::ignored},
        {"\0\0\0{"s, rtm_datagram::json},
        {"\0\0\0\0"s, rtm_datagram::ignored},
        {"\0\0\0\0RTM"s, rtm_datagram::ignored},
        {"\0\0\0\0RTMV"s, rtm_datagram::voice},
        {"\0\0\0\0RTMX\0\0\0\0\0\0\0\0"s, rtm_datagram::ignored},
        {"\0\0\0\0RTMV\0\0\x03\0\0\0\0\0payload"s, rtm_datagram::voice},
        {"\x01\0\0\0RTMV\0\0\x03\0\0\0\0\0"s, rtm_datagram::json},
        {R"({"message":"alive_ack"})", rtm_datagram::json},
    };
    for (const Case& c : cases) {
        // Stale bytes beyond the received length must not change the answer.
        std::string buffer = c.bytes + "RTMVRTMV\x01\x01\x01\x01"s;
        auto data = reinterpret_cast<const uint8_t*>(buffer.data());
        EXPECT_EQ(rtm_classify(data, c.bytes.size()), c.kind) << testing::PrintToString(c.bytes);
    }
}

TEST(RtmProtocol, VoiceHeaderGivesCodecAndPayload) {
    std::string mp3 = boxsim::MonitorService::voice_datagram(kRtmCodecMp3, "abc");
    ASSERT_EQ(mp3.size(), 19u);
    auto v = rtm_voice_of(reinterpret_cast<const uint8_t*>(mp3.data()), mp3.size());
    EXPECT_EQ(v.codec_type, 38);
    EXPECT_EQ(v.size, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v.payload), v.size), "abc");

    std::string wide = "\0\0\0\0RTMV\xff\xff\x03\x01\xff\xff\xff\xff"s;  // little-endian 0x0103
    v = rtm_voice_of(reinterpret_cast<const uint8_t*>(wide.data()), wide.size());
    EXPECT_EQ(v.codec_type, 259);
    EXPECT_EQ(v.size, 0u);

    // Shorter than its header: the size wraps, so the intake's size check refuses it.
    std::string shortened = "\0\0\0\0RTMV\0\0"s;
    v = rtm_voice_of(reinterpret_cast<const uint8_t*>(shortened.data()), shortened.size());
    EXPECT_EQ(int32_t(v.size), -6);
}

TEST(JsonWire, ParsesCommentsAndReportsErrors) {
    JsonParser parser;
    Json::Value root;
    std::string errors;
    std::string text = "/* box */ {\"message\":\"alive\", // word\n \"msn\":7}";
    ASSERT_TRUE(parser.parse(text.data(), text.size(), &root, &errors)) << errors;
    EXPECT_EQ(root["msn"].asInt(), 7);
    ASSERT_NE(string_member(root, "message"), nullptr);
    EXPECT_EQ(string_member(root, "msn"), nullptr);

    for (std::string bad : {"{\"a\":", "not json", ""}) {
        EXPECT_FALSE(parser.parse(bad.data(), bad.size(), &root, &errors)) << bad;
        EXPECT_NE(errors.find("Line 1"), std::string::npos) << errors;
    }
}

TEST(JsonWire, HostileShapesFailOrParseWithoutHarm) {
    JsonParser parser;
    Json::Value root;
    std::string errors;
    std::string deep(100000, '[');
    EXPECT_FALSE(parser.parse(deep.data(), deep.size(), &root, &errors));
    EXPECT_FALSE(errors.empty());

    for (std::string text : {"[1,2]", "\"text\"", "42", "null"}) {
        ASSERT_TRUE(parser.parse(text.data(), text.size(), &root, &errors)) << text;
        EXPECT_EQ(string_member(root, "message_kind"), nullptr) << text;
    }
    // Only the given length is read.
    std::string framed = "{\"message\":\"a\"}garbage-beyond-length";
    EXPECT_TRUE(parser.parse(framed.data(), 15, &root, &errors)) << errors;
}

TEST(JsonWire, ControlBytesAreEscapedForTheLog) {
    EXPECT_EQ(escape_control_bytes("a\nb\r\x01\x7f"s + "\0z"s), "a\\x0ab\\x0d\\x01\\x7f\\x00z");
    EXPECT_EQ(escape_control_bytes("\xe7\xae\xa1 {\"a\":1}"), "\xe7\xae\xa1 {\"a\":1}");
}

TEST(RtmClientBind, SkipsLoopbackUnlessTheBoxIsOnLoopback) {
    auto a = [](const char* t) {
        uint32_t v = 0;
        EXPECT_TRUE(plat::parse_ipv4(t, &v)) << t;
        return v;
    };
    struct Case {
        std::vector<uint32_t> candidates;
        const char* box;
        const char* expected;
    } cases[] = {
        {{a("127.0.1.1"), a("192.168.0.5")},
         "192.168.0.190",
         "192.168.0.5"},  // Debian's host-name entry first
        {{a("127.0.1.1")}, "192.168.0.190", "0.0.0.0"},
        {{}, "192.168.0.190", "0.0.0.0"},
        {{a("127.0.1.1"), a("192.168.0.5")}, "127.0.0.2", "127.0.1.1"},
        {{a("10.0.0.7"), a("192.168.0.5")}, "192.168.0.190", "10.0.0.7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::ipv4_text(pick_local_address(c.candidates, a(c.box))), c.expected) << c.box;
}

}  // namespace
