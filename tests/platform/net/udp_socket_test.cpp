#include "platform/net/udp_socket.h"

#include "private_netns.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace {

uint32_t addr(const char* text) {
    return inet_addr(text);
}

// A bound socket on loopback with an ephemeral port.
void open_bound(plat::UdpSocket& s, const char* ip, uint16_t port = 0) {
    ASSERT_EQ(s.open(), 0);
    ASSERT_EQ(s.bind({addr(ip), port}), 0);
}

std::string receive(plat::UdpSocket& s, plat::Endpoint* from = nullptr) {
    int error = 0;
    EXPECT_EQ(s.wait_readable(-1, &error), plat::UdpSocket::Wait::kReady);
    std::vector<char> buf(70000);
    size_t n = 0;
    EXPECT_EQ(s.receive_from(buf.data(), buf.size(), &n, from), 0);
    return std::string(buf.data(), n);
}

TEST(UdpSocket, RoundTripKeepsBytesAndSource) {
    REQUIRE_PRIVATE_NETNS();
    plat::UdpSocket a, b;
    open_bound(a, "127.0.0.1");
    open_bound(b, "127.0.0.7");
    const std::vector<std::string> payloads = {"hello", std::string("\0\0\0\0RTMV", 8), "",
                                               std::string(65507, 'x')};
    for (const std::string& p : payloads) {
        ASSERT_EQ(b.send_to(p.data(), p.size(), a.local_endpoint()), 0);
        plat::Endpoint from;
        EXPECT_EQ(receive(a, &from), p) << "size " << p.size();
        EXPECT_EQ(from, b.local_endpoint());
        EXPECT_EQ(plat::ipv4_text(from.addr), "127.0.0.7");
    }
}

TEST(UdpSocket, ABatchTakesWhatArrivedInOrderWithSendersAndLengths) {
    REQUIRE_PRIVATE_NETNS();
    plat::UdpSocket a, b, c;
    open_bound(a, "127.0.0.1");
    open_bound(b, "127.0.0.7");
    open_bound(c, "127.0.0.8");
    const std::vector<std::string> payloads = {"one", "", std::string(65507, 'x'), "four", "five"};
    for (size_t i = 0; i < payloads.size(); ++i)
        ASSERT_EQ((i % 2 ? c : b).send_to(payloads[i].data(), payloads[i].size(), a.local_endpoint()), 0);
    ASSERT_EQ(a.wait_readable(-1, nullptr), plat::UdpSocket::Wait::kReady);

    plat::DatagramBatch batch(3, 65535);
    std::vector<std::string> got;
    for (size_t taken : {3u, 2u}) {
        ASSERT_EQ(a.receive_batch(&batch), 0);
        ASSERT_EQ(batch.size(), taken);
        for (size_t i = 0; i < batch.size(); ++i) {
            EXPECT_EQ(batch.from(i), ((got.size() % 2) ? c : b).local_endpoint()) << got.size();
            batch.data(i)[batch.length(i)] = 0;  // the byte behind each datagram is the caller's
            got.emplace_back(batch.data(i), batch.length(i));
        }
    }
    EXPECT_EQ(got, payloads);
    EXPECT_EQ(a.receive_batch(&batch), EAGAIN);
    EXPECT_EQ(batch.size(), 0u);

    ASSERT_EQ(b.send_to("x", 1, a.local_endpoint()), 0);
    ASSERT_EQ(a.wait_readable(-1, nullptr), plat::UdpSocket::Wait::kReady);
    a.shutdown();
    EXPECT_EQ(a.receive_batch(&batch), ESHUTDOWN);
    EXPECT_EQ(batch.size(), 0u);
}

TEST(UdpSocket, WaitTimesOutWhenNothingArrives) {
    REQUIRE_PRIVATE_NETNS();
    plat::UdpSocket a;
    open_bound(a, "127.0.0.1");
    int error = -1;
    EXPECT_EQ(a.wait_readable(0, &error), plat::UdpSocket::Wait::kTimeout);
    EXPECT_EQ(error, 0);
}

TEST(UdpSocket, ShutdownWakesAnEndlessWaitOnAnotherThread) {
    REQUIRE_PRIVATE_NETNS();
    plat::UdpSocket a;
    open_bound(a, "127.0.0.1");
    plat::UdpSocket::Wait result = plat::UdpSocket::Wait::kReady;
    std::thread owner([&] { result = a.wait_readable(-1, nullptr); });
    a.shutdown();
    owner.join();
    EXPECT_EQ(result, plat::UdpSocket::Wait::kShutDown);
    EXPECT_TRUE(a.is_open()) << "only the owner closes";
}

TEST(UdpSocket, ShutDownSocketHandsOutNoQueuedData) {
    REQUIRE_PRIVATE_NETNS();
    plat::UdpSocket a, b;
    open_bound(a, "127.0.0.1");
    open_bound(b, "127.0.0.1");
    ASSERT_EQ(b.send_to("x", 1, a.local_endpoint()), 0);
    ASSERT_EQ(a.wait_readable(-1, nullptr), plat::UdpSocket::Wait::kReady);
    a.shutdown();
    EXPECT_EQ(a.wait_readable(-1, nullptr), plat::UdpSocket::Wait::kShutDown);
    char buf[8];
    size_t n = 99;
    EXPECT_EQ(a.receive_from(buf, sizeof buf, &n, nullptr), ESHUTDOWN);
    EXPECT_EQ(n, 99u);
}

TEST(UdpSocket, ClosedSocketFailsCleanly) {
    plat::UdpSocket a;
    EXPECT_FALSE(a.is_open());
    EXPECT_EQ(a.send_to("x", 1, {addr("127.0.0.1"), 9}), EBADF);
    EXPECT_EQ(a.bind({}), EBADF);
    int error = 0;
    EXPECT_EQ(a.wait_readable(0, &error), plat::UdpSocket::Wait::kError);
    EXPECT_EQ(error, EBADF);
    a.shutdown();  // harmless on a socket that never opened
    a.close();
    ASSERT_EQ(a.open(), 0);
    EXPECT_EQ(a.open(), EALREADY);
}

TEST(UdpSocket, BindWithoutReuseRefusesATakenPort) {
    REQUIRE_PRIVATE_NETNS();
    plat::UdpSocket a, b;
    open_bound(a, "127.0.0.1");
    ASSERT_EQ(b.open(), 0);
    EXPECT_EQ(b.bind(a.local_endpoint()), EADDRINUSE);
}

class Multicast : public ::testing::Test {
  protected:
    void SetUp() override {
        // A port of our own for this test; the group sockets bind it with reuse first.
        plat::UdpSocket probe;
        open_bound(probe, "127.0.0.1");
        port_ = probe.local_endpoint().port;
    }
    void open_member(plat::UdpSocket& s, const char* group) {
        ASSERT_EQ(s.open(), 0);
        ASSERT_EQ(s.set_reuse_address(true), 0);
        ASSERT_EQ(s.set_multicast_all(false), 0);
        ASSERT_EQ(s.bind({plat::kAnyAddress, port_}), 0);
        ASSERT_EQ(s.join_group(addr(group), plat::kAnyAddress), 0);
    }
    void send_from(const char* source, const char* group, const std::string& text) {
        plat::UdpSocket s;
        open_bound(s, source);
        ASSERT_EQ(s.set_multicast_interface(addr("127.0.0.1")), 0);
        ASSERT_EQ(s.send_to(text.data(), text.size(), {addr(group), port_}), 0);
    }
    uint16_t port_ = 0;
};

TEST_F(Multicast, MembersOfOtherGroupsOnThePortGetNothing) {
    REQUIRE_PRIVATE_NETNS();
    plat::UdpSocket one, two;
    open_member(one, "233.0.0.190");
    open_member(two, "233.0.0.191");
    send_from("127.0.0.5", "233.0.0.191", "for two");
    send_from("127.0.0.5", "233.0.0.190", "for one");
    plat::Endpoint from;
    EXPECT_EQ(receive(one, &from), "for one") << "a datagram of the other group leaked in";
    EXPECT_EQ(plat::ipv4_text(from.addr), "127.0.0.5");
    EXPECT_EQ(receive(two), "for two");
}

TEST_F(Multicast, LeftGroupDeliversNoMore) {
    REQUIRE_PRIVATE_NETNS();
    plat::UdpSocket member, other;
    open_member(member, "233.0.0.190");
    open_member(other, "233.0.0.192");
    ASSERT_EQ(member.join_group(addr("233.0.0.192"), plat::kAnyAddress), 0);
    ASSERT_EQ(member.leave_group(addr("233.0.0.190"), plat::kAnyAddress), 0);
    EXPECT_NE(member.leave_group(addr("233.0.0.190"), plat::kAnyAddress), 0);
    send_from("127.0.0.5", "233.0.0.190", "gone");
    send_from("127.0.0.5", "233.0.0.192", "still");
    EXPECT_EQ(receive(member), "still");
    EXPECT_EQ(receive(other), "still");
}

}  // namespace
