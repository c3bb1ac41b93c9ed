// Reception of the boxes' multicast messages: the group socket and the repeat filter.
#pragma once

#include "platform/net/udp_socket.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

struct multicast_record {
    int port = 0;
    char group[128] = {};
    // The group socket, shared with the receive thread, which alone closes it (when its
    // last holder lets go); none before the first open and after a close.
    std::shared_ptr<plat::UdpSocket> socket;
    uint32_t group_addr = 0;  // the membership, kept to leave the group
    uint32_t iface_addr = plat::kAnyAddress;
};

// 0 or an errno-style code; a failed open leaves the record cleared, so a retry retries.
int multicast_open(multicast_record* record, int port, const char* group);
void multicast_close(multicast_record* record);

namespace tarvel {

// Last "msn" per sender. Senders are capped so that spoofed source addresses cannot grow
// it without end; the sender heard first is forgotten first.
class MsnFilter {
  public:
    static constexpr size_t kMaxSenders = 4096;
    explicit MsnFilter(size_t max_senders = kMaxSenders) : max_(max_senders) {}
    // True when msn repeats the sender's last one (drop the datagram); else remembers it.
    bool is_repeat(const std::string& sender, int32_t msn);
    size_t size() const { return last_.size(); }

  private:
    size_t max_;
    std::map<std::string, int32_t> last_;
    std::deque<std::string> order_;
};

}  // namespace tarvel
