// Call reports per second from a multicast sender through the library's state behind its exports (receive,
// parse, repeat filter, per-datagram log lines, dispatch) to a host callback, against a bare
// receive-and-parse loop measured in the same run (rounds taken in turn, best of each, so other load on the
// machine weighs on both alike); then the loss at 10 000 reports/s. Sends on loopback only: run it through
// scripts/in-netns. The figures end the output; those with a goal as bench/goal.h prints them.
#include "bench/goal.h"
#include "devicelink/json_wire.h"
#include "devicelink/tarvel_library.h"
#include "devicelink/tarvel_msg.h"

#include "private_netns.h"

#include "platform/net/udp_socket.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
const char* const kGroup = "233.0.0.190";
constexpr int kBurst = 20000;
constexpr int kRounds = 5;
constexpr int kReceiveBuffer = 4 << 20;  // what the library asks for its multicast socket

std::string report(int msn) {
    return R"({"data":{"calling":"13800138000","channel":3,"ext":"801"},"from":"ROVA0001@192.168.0.190",)"
           R"("message":"call_report","message_kind":"call_report","msn":)" +
           std::to_string(msn) + R"(,"timestamp":1700000000})";
}

uint16_t free_port() {
    plat::UdpSocket s;
    s.open();
    s.bind({plat::kAnyAddress, 0});
    return s.local_endpoint().port;
}

// Sends count reports starting at first_msn; rate 0 means as fast as possible.
void send_reports(uint16_t port, int first_msn, int count, int rate) {
    plat::UdpSocket s;
    s.open();
    uint32_t src = 0, lo = 0, group = 0;
    plat::parse_ipv4("127.0.0.2", &src);
    plat::parse_ipv4("127.0.0.1", &lo);
    plat::parse_ipv4(kGroup, &group);
    s.bind({src, 0});
    s.set_multicast_interface(lo);
    auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (rate > 0)
            std::this_thread::sleep_until(start + std::chrono::microseconds(int64_t(i) * 1000000 / rate));
        std::string text = report(first_msn + i);
        s.send_to(text.data(), text.size(), {group, port});
    }
}

std::atomic<int> g_received{0};
std::atomic<int64_t> g_first_ns{0}, g_last_ns{0};

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void note_arrival() {
    int64_t t = now_ns();
    int64_t zero = 0;
    g_first_ns.compare_exchange_strong(zero, t);
    g_last_ns = t;
    ++g_received;
}

int on_event(const char*, const char*, const char*, const char*) {
    int32_t msn = 0;
    tarvel::msg_get_int("/msn", &msn);
    note_arrival();
    return 0;
}

void reset() {
    g_received = 0;
    g_first_ns = 0;
    g_last_ns = 0;
}

// Waits until `expected` arrived or nothing arrived for half a second.
void settle(int expected) {
    int seen = -1;
    while (g_received < expected && g_received != seen) {
        seen = g_received;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

double rate_of_burst() {
    double seconds = double(g_last_ns - g_first_ns) / 1e9;
    return seconds > 0 ? (g_received - 1) / seconds : 0;
}

double bare_loop(uint16_t port) {
    uint32_t group = 0;
    plat::parse_ipv4(kGroup, &group);
    plat::UdpSocket s;
    s.open();
    s.set_reuse_address(true);
    s.set_multicast_all(false);
    s.set_receive_buffer(kReceiveBuffer);
    s.bind({plat::kAnyAddress, port});
    s.join_group(group, plat::kAnyAddress);
    reset();
    std::thread rx([&] {
        tarvel::JsonParser parser;
        std::string buf(65536, '\0');
        while (s.wait_readable(-1, nullptr) == plat::UdpSocket::Wait::kReady) {
            size_t n = 0;
            plat::Endpoint from;
            if (s.receive_from(buf.data(), 65535, &n, &from) != 0) break;
            Json::Value root;
            if (parser.parse(buf.data(), n, &root, nullptr)) note_arrival();
        }
    });
    send_reports(port, 1, kBurst, 0);
    settle(kBurst);
    s.shutdown();
    rx.join();
    std::printf("bare loop:  %6d of %d received, %9.0f reports/s\n", g_received.load(), kBurst,
                rate_of_burst());
    return rate_of_burst();
}

double library_burst(uint16_t port, int first_msn) {
    reset();
    send_reports(port, first_msn, kBurst, 0);
    settle(kBurst);
    std::printf("library:    %6d of %d received, %9.0f reports/s (with its log lines and a callback)\n",
                g_received.load(), kBurst, rate_of_burst());
    return rate_of_burst();
}

}  // namespace

int main() {
    if (!testsupport::in_private_netns()) {
        std::fprintf(stderr,
                     "multicast_throughput: run inside scripts/in-netns (sends multicast on loopback)\n");
        return 2;
    }
    uint16_t port = free_port();
    tarvel::Library library;
    library.open(&on_event);
    if (library.tarvel_open(kGroup, port) != 0) return 1;

    double bare = 0, lib = 0;
    for (int round = 0; round < kRounds; ++round) {
        bare = std::max(bare, bare_loop(free_port()));
        lib = std::max(lib, library_burst(port, 1 + round * kBurst));
    }

    reset();
    const int paced = 20000;
    send_reports(port, 1000000, paced, 10000);
    settle(paced);
    const int lost = paced - g_received.load();
    library.close();

    std::printf("intake bare reports/s: %.0f\n", bare);
    std::printf("intake library reports/s: %.0f\n", lib);
    report_goal("intake_ratio", bare > 0 ? lib / bare : 0.0, "x_bare", ">=", 0.5);
    report_goal("intake_lost_at_10000/s", lost, "of_20000", "==", 0);
    return 0;
}
