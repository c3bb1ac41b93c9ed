// One UDP/IPv4 socket. Exactly one thread owns it: that thread waits, receives and at its
// end closes it. Any thread may send or shut it down; shutdown() wakes the owner's wait,
// so a socket is never closed under a waiting thread (whose descriptor number the next
// socket would otherwise inherit). Results are 0 or an errno-style code.
#pragma once

#include "platform/net/datagram_batch.h"
#include "platform/net/ipv4.h"

#include <atomic>
#include <cstddef>
#include <mutex>

namespace plat {

class UdpSocket {
  public:
    enum class Wait { kReady, kTimeout, kShutDown, kError };

    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    int open();
    bool is_open() const;
    void close();

    int bind(const Endpoint& local);
    int set_reuse_address(bool on);
    // Off: receive only the groups this socket joined, not every group joined on the port.
    int set_multicast_all(bool on);
    int join_group(uint32_t group, uint32_t iface);
    int leave_group(uint32_t group, uint32_t iface);
    int set_multicast_interface(uint32_t iface);
    int set_receive_buffer(int bytes);

    // Sends one datagram; never raises SIGPIPE. Sends are serialised with close().
    int send_to(const void* data, size_t size, const Endpoint& to);

    // Waits at most timeout_ms (negative: no limit) for a datagram; kShutDown once
    // shutdown() was called, also when data is still queued.
    Wait wait_readable(int timeout_ms, int* error);

    // One datagram into buf (at most capacity bytes; the rest of a longer one is lost).
    int receive_from(void* buf, size_t capacity, size_t* received, Endpoint* from);

    // The datagrams that have arrived, as many as the batch holds, without waiting; 0 when at
    // least one was taken, EAGAIN when none had arrived.
    int receive_batch(DatagramBatch* batch);

    // Wakes the owner's wait for good; the descriptor stays until the owner closes it.
    void shutdown();
    bool is_shut_down() const { return shut_down_.load(); }

    Endpoint local_endpoint() const;

  private:
    int set_int_option(int level, int name, int value);
    int owned_fd() const;  // fd_, read under the lock

    mutable std::mutex lock_;  // guards fd_ against close while sending or shutting down
    int fd_ = -1;
    int wake_fd_ = -1;  // eventfd: shutdown() also rings it, whatever the kernel does for UDP
    std::atomic<bool> shut_down_{false};
};

}  // namespace plat
