#include "platform/net/udp_socket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace plat {

static sockaddr_in to_sockaddr(const Endpoint& e) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = e.addr;
    sa.sin_port = htons(e.port);
    return sa;
}

UdpSocket::~UdpSocket() {
    close();
}

int UdpSocket::open() {
    std::lock_guard<std::mutex> guard(lock_);
    if (fd_ >= 0) return EALREADY;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        int err = errno;
        ::close(fd);
        return err;
    }
    fd_ = fd;
    wake_fd_ = wake;
    shut_down_ = false;
    return 0;
}

bool UdpSocket::is_open() const {
    std::lock_guard<std::mutex> guard(lock_);
    return fd_ >= 0;
}

void UdpSocket::close() {
    std::lock_guard<std::mutex> guard(lock_);
    if (fd_ >= 0) ::close(fd_);
    if (wake_fd_ >= 0) ::close(wake_fd_);
    fd_ = wake_fd_ = -1;
}

int UdpSocket::bind(const Endpoint& local) {
    sockaddr_in sa = to_sockaddr(local);
    std::lock_guard<std::mutex> guard(lock_);
    if (fd_ < 0) return EBADF;
    return ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 ? 0 : errno;
}

int UdpSocket::set_int_option(int level, int name, int value) {
    std::lock_guard<std::mutex> guard(lock_);
    if (fd_ < 0) return EBADF;
    return ::setsockopt(fd_, level, name, &value, sizeof value) == 0 ? 0 : errno;
}

int UdpSocket::set_reuse_address(bool on) {
    return set_int_option(SOL_SOCKET, SO_REUSEADDR, on);
}

int UdpSocket::set_multicast_all(bool on) {
    return set_int_option(IPPROTO_IP, IP_MULTICAST_ALL, on);
}

int UdpSocket::set_receive_buffer(int bytes) {
    return set_int_option(SOL_SOCKET, SO_RCVBUF, bytes);
}

static int membership(int fd, int option, uint32_t group, uint32_t iface) {
    ip_mreq req{};
    req.imr_multiaddr.s_addr = group;
    req.imr_interface.s_addr = iface;
    return ::setsockopt(fd, IPPROTO_IP, option, &req, sizeof req) == 0 ? 0 : errno;
}

int UdpSocket::join_group(uint32_t group, uint32_t iface) {
    std::lock_guard<std::mutex> guard(lock_);
    return fd_ < 0 ? EBADF : membership(fd_, IP_ADD_MEMBERSHIP, group, iface);
}

int UdpSocket::leave_group(uint32_t group, uint32_t iface) {
    std::lock_guard<std::mutex> guard(lock_);
    return fd_ < 0 ? EBADF : membership(fd_, IP_DROP_MEMBERSHIP, group, iface);
}

int UdpSocket::set_multicast_interface(uint32_t iface) {
    in_addr in{};
    in.s_addr = iface;
    std::lock_guard<std::mutex> guard(lock_);
    if (fd_ < 0) return EBADF;
    return ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_IF, &in, sizeof in) == 0 ? 0 : errno;
}

int UdpSocket::send_to(const void* data, size_t size, const Endpoint& to) {
    sockaddr_in sa = to_sockaddr(to);
    std::lock_guard<std::mutex> guard(lock_);
    if (fd_ < 0) return EBADF;
    ssize_t n = ::sendto(fd_, data, size, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    return n < 0 ? errno : 0;
}

UdpSocket::Wait UdpSocket::wait_readable(int timeout_ms, int* error) {
    int fd, wake;
    {
        std::lock_guard<std::mutex> guard(lock_);
        fd = fd_;
        wake = wake_fd_;
    }
    if (error) *error = 0;
    if (shut_down_) return Wait::kShutDown;
    if (fd < 0) {
        if (error) *error = EBADF;
        return Wait::kError;
    }
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    int n;
    do {
        n = ::poll(fds, 2, timeout_ms < 0 ? -1 : timeout_ms);
    } while (n < 0 && errno == EINTR && !shut_down_);
    if (shut_down_) return Wait::kShutDown;
    if (n < 0) {
        if (error) *error = errno;
        return Wait::kError;
    }
    if (n == 0) return Wait::kTimeout;
    if (fds[0].revents & POLLNVAL) {
        if (error) *error = EBADF;
        return Wait::kError;
    }
    // POLLERR (a queued error) is reported by the receive that follows.
    return Wait::kReady;
}

int UdpSocket::owned_fd() const {
    std::lock_guard<std::mutex> guard(lock_);
    return fd_;
}

int UdpSocket::receive_from(void* buf, size_t capacity, size_t* received, Endpoint* from) {
    const int fd = owned_fd();
    if (fd < 0) return EBADF;
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    ssize_t n;
    do {
        n = ::recvfrom(fd, buf, capacity, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sa), &len);
    } while (n < 0 && errno == EINTR);
    // A shut-down socket reads as empty datagrams; never hand those out as data.
    if (shut_down_) return ESHUTDOWN;
    if (n < 0) return errno;
    if (received) *received = size_t(n);
    if (from) {
        from->addr = sa.sin_addr.s_addr;
        from->port = ntohs(sa.sin_port);
    }
    return 0;
}

int UdpSocket::receive_batch(DatagramBatch* batch) {
    batch->size_ = 0;
    const int fd = owned_fd();
    if (fd < 0) return EBADF;
    for (mmsghdr& header : batch->headers_) header.msg_hdr.msg_namelen = sizeof(sockaddr_in);
    int n;
    do {
        n = ::recvmmsg(fd, batch->headers_.data(), static_cast<unsigned>(batch->headers_.size()), MSG_DONTWAIT, nullptr);
    } while (n < 0 && errno == EINTR);
    if (shut_down_) return ESHUTDOWN;  // as in receive_from
    if (n < 0) return errno;
    batch->size_ = static_cast<size_t>(n);
    return n > 0 ? 0 : EAGAIN;
}

void UdpSocket::shutdown() {
    std::lock_guard<std::mutex> guard(lock_);
    shut_down_ = true;
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);  // ENOTCONN on unconnected UDP; the wake fd covers it
    if (wake_fd_ >= 0) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wake_fd_, &one, sizeof one);
    }
}

Endpoint UdpSocket::local_endpoint() const {
    std::lock_guard<std::mutex> guard(lock_);
    Endpoint e;
    if (fd_ < 0) return e;
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) == 0) {
        e.addr = sa.sin_addr.s_addr;
        e.port = ntohs(sa.sin_port);
    }
    return e;
}

}  // namespace plat
