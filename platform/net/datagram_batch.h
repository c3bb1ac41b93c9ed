// Room for several datagrams taken from a socket by one system call: at a high rate of small
// datagrams the call, not the copying, is what receiving costs.
#pragma once
#include "platform/net/ipv4.h"

#include <cstddef>
#include <memory>
#include <vector>

struct mmsghdr;
struct iovec;
struct sockaddr_in;

namespace plat {

class DatagramBatch {
  public:
    // `count` datagrams of at most `capacity` bytes each (the rest of a longer one is lost);
    // every datagram has one byte more behind it, for a terminating zero.
    DatagramBatch(size_t count, size_t capacity);
    ~DatagramBatch();
    DatagramBatch(const DatagramBatch&) = delete;
    DatagramBatch& operator=(const DatagramBatch&) = delete;

    // What the last UdpSocket::receive_batch took.
    size_t size() const { return size_; }
    char* data(size_t i) { return buffer_.get() + i * (capacity_ + 1); }
    size_t length(size_t i) const;
    Endpoint from(size_t i) const;

  private:
    friend class UdpSocket;
    size_t capacity_;
    size_t size_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::vector<mmsghdr> headers_;
    std::vector<iovec> parts_;
    std::vector<sockaddr_in> senders_;
};

}  // namespace plat
