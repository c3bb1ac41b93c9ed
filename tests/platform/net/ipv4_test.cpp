#include "platform/net/ipv4.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace {

TEST(Ipv4, ParsesOnlyStrictDottedQuads) {
    struct Case {
        const char* text;
        bool ok;
        const char* back;
    } cases[] = {
        {"127.0.0.1", true, "127.0.0.1"},
        {"233.0.0.190", true, "233.0.0.190"},
        {"255.255.255.255", true, "255.255.255.255"},  // valid when written, never a fallback
        {"0.0.0.0", true, "0.0.0.0"},
        {"10.100.9.199", true, "10.100.9.199"},
        {"1.20.0.250", true, "1.20.0.250"},
        {"", false, nullptr},
        {"1.2.3", false, nullptr},
        {"256.1.1.1", false, nullptr},
        {" 1.2.3.4", false, nullptr},
        {"1.2.3.4 ", false, nullptr},
        {"1.2.3.4:80", false, nullptr},
        {"box.local", false, nullptr},
        {"0x7f.0.0.1", false, nullptr},
    };
    for (const Case& c : cases) {
        uint32_t addr = 0x12345678;
        EXPECT_EQ(plat::parse_ipv4(c.text, &addr), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(plat::ipv4_text(addr), c.back);
        else
            EXPECT_EQ(addr, 0x12345678u) << "output touched for " << c.text;
    }
}

TEST(Ipv4, PortsAreOneTo65535) {
    struct Case {
        const char* text;
        bool ok;
        uint16_t port;
    } cases[] = {
        {"1", true, 1},       {"6637", true, 6637}, {"65535", true, 65535}, {"007", true, 7},
        {"0", false, 0},      {"65536", false, 0},  {"99999", false, 0},    {"", false, 0},
        {"12a", false, 0},    {"-1", false, 0},     {"+5", false, 0},       {" 80", false, 0},
        {"123456", false, 0},
    };
    for (const Case& c : cases) {
        uint16_t port = 4242;
        EXPECT_EQ(plat::parse_port(c.text, &port), c.ok) << c.text;
        EXPECT_EQ(port, c.ok ? c.port : 4242) << c.text;
    }
}

TEST(Ipv4, ClassifiesLoopbackAndMulticast) {
    auto a = [](const char* t) { return inet_addr(t); };
    EXPECT_TRUE(plat::is_loopback(a("127.0.1.1")));
    EXPECT_FALSE(plat::is_loopback(a("128.0.0.1")));
    EXPECT_TRUE(plat::is_multicast(a("224.0.0.1")));
    EXPECT_TRUE(plat::is_multicast(a("239.255.255.255")));
    EXPECT_FALSE(plat::is_multicast(a("240.0.0.1")));
    EXPECT_FALSE(plat::is_multicast(a("192.168.0.190")));
}

TEST(Ipv4, LookupResolvesDottedTextAndRejectsUnknownNames) {
    uint32_t addr = 0;
    EXPECT_EQ(plat::lookup_ipv4("127.0.0.3", &addr), 0);
    EXPECT_EQ(plat::ipv4_text(addr), "127.0.0.3");
    EXPECT_NE(plat::lookup_ipv4("no-such-host.invalid", &addr), 0);
}

}  // namespace
