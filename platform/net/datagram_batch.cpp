#include "platform/net/datagram_batch.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace plat {

DatagramBatch::DatagramBatch(size_t count, size_t capacity)
    : capacity_(capacity), buffer_(new char[count * (capacity + 1)]), headers_(count),
      parts_(count), senders_(count) {
    for (size_t i = 0; i < count; ++i) {
        parts_[i] = {data(i), capacity};
        headers_[i] = {};
        headers_[i].msg_hdr.msg_iov = &parts_[i];
        headers_[i].msg_hdr.msg_iovlen = 1;
        headers_[i].msg_hdr.msg_name = &senders_[i];
    }
}

DatagramBatch::~DatagramBatch() = default;

size_t DatagramBatch::length(size_t i) const {
    return headers_[i].msg_len;
}

Endpoint DatagramBatch::from(size_t i) const {
    return {senders_[i].sin_addr.s_addr, ntohs(senders_[i].sin_port)};
}

}  // namespace plat
