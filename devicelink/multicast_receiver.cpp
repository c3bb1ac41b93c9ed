#include "devicelink/multicast_receiver.h"

#include "devicelink/json_wire.h"
#include "devicelink/tarvel_log.h"
#include "devicelink/tarvel_mgr.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

using tarvel::log_write;
using tarvel::socket_error_text;

namespace {
constexpr int kReceiveBufferBytes = 4 << 20;
// Datagrams taken per system call in a burst; each has room for the largest, 64 KiB.
constexpr size_t kBatchDatagrams = 8;
}

bool tarvel::MsnFilter::is_repeat(const std::string& sender, int32_t msn) {
    auto it = last_.find(sender);
    if (it != last_.end()) {
        if (it->second == msn) return true;
        it->second = msn;
        return false;
    }
    if (max_ == 0) return false;
    if (last_.size() >= max_) {
        last_.erase(order_.front());
        order_.pop_front();
    }
    last_.emplace(sender, msn);
    order_.push_back(sender);
    return false;
}

int multicast_open(multicast_record* record, int port, const char* group) {
    log_write(4, nullptr, "%s( %d, %s )++", "multicast_open", port, group);
    *record = multicast_record();
    record->port = port;
    std::strncpy(record->group, group, sizeof record->group - 1);
    auto socket = std::make_shared<plat::UdpSocket>();
    int rc = 0;
    if (!plat::parse_ipv4(group, &record->group_addr) || !plat::is_multicast(record->group_addr)) {
        log_write(1, nullptr, "%s( %d, %s ) error: not a multicast group address", "multicast_open", port,
                  group);
        rc = EINVAL;
    }
    if (rc == 0 && (rc = socket->open()) != 0)
        log_write(1, nullptr, "socket(AF_INET,SOCK_DGRAM,0) error: %s", socket_error_text(rc).c_str());
    // A burst of call reports from many boxes waits in the socket while the host's callback
    // runs; the system caps the size at its own limit. Without it reports still arrive.
    if (rc == 0) {
        int b = socket->set_receive_buffer(kReceiveBufferBytes);
        if (b != 0)
            log_write(2, nullptr, "setsockopt(, SOL_SOCKET,SO_RCVBUF,%d,) error : %s ", kReceiveBufferBytes,
                      socket_error_text(b).c_str());
    }
    // Reuse before the bind, so that other listeners of the port can bind too.
    if (rc == 0 && (rc = socket->set_reuse_address(true)) != 0)
        log_write(1, nullptr, "setsockopt(, SOL_SOCKET,SO_REUSEADDR,%d,) error : %s ", 1,
                  socket_error_text(rc).c_str());
    // Only the group joined here, not every group some socket joined on this port.
    if (rc == 0 && (rc = socket->set_multicast_all(false)) != 0)
        log_write(1, nullptr, "setsockopt(, IPPROTO_IP, IP_MULTICAST_ALL, %d, ) error : %s ", 0,
                  socket_error_text(rc).c_str());
    if (rc == 0 && (rc = socket->bind({plat::kAnyAddress, uint16_t(port)})) != 0)
        log_write(1, nullptr, "bind() error : %s ", socket_error_text(rc).c_str());
    if (rc == 0 && (rc = socket->join_group(record->group_addr, record->iface_addr)) != 0)
        log_write(1, nullptr, "setsockopt(, IPPROTO_IP, IP_ADD_MEMBERSHIP, %s, ) error : %s ", group,
                  socket_error_text(rc).c_str());
    if (rc == 0)
        record->socket = std::move(socket);
    else
        *record = multicast_record();
    log_write(4, nullptr, "%s()--", "multicast_open");
    return rc;
}

void multicast_close(multicast_record* record) {
    log_write(4, nullptr, "%s()++", "multicast_close");
    if (record->socket) {
        int rc = record->socket->leave_group(record->group_addr, record->iface_addr);
        if (rc != 0)
            log_write(1, nullptr, "setsockopt(, IPPROTO_IP, IP_DROP_MEMBERSHIP, %s, ) error : %s ",
                      record->group, socket_error_text(rc).c_str());
        record->socket->shutdown();  // wakes the receive thread, which closes it
        record->socket.reset();
    }
    log_write(4, nullptr, "%s()--", "multicast_close");
}

int PopupManager::popup_open(const char* group, int port) {
    log_write(4, nullptr, "%s() %s:%d", "PopupManager::popup_open", group ? group : "", port);
    if (_multicast.socket) return 0;
    if (!group || std::strlen(group) >= sizeof _multicast.group || port < 0 || port > 65535) {
        log_write(1, nullptr, "%s( %d, %s ) error: %d", "PopupManager::popup_open", port, group ? group : "",
                  -6);
        return -6;
    }
    int rc = multicast_open(&_multicast, port, group);
    if (rc != 0) {
        log_write(1, nullptr, "%s( %d, %s ) error: %d", "PopupManager::popup_open", port, group, rc);
        return rc;
    }
    std::shared_ptr<plat::UdpSocket> socket = _multicast.socket;
    start_thread(
        [this, socket, port, group = std::string(group)] { handle_popup_thread_proc(socket, port, group); });
    return 0;
}

void PopupManager::popup_close() {
    multicast_close(&_multicast);
}

void PopupManager::handle_popup_thread_proc(std::shared_ptr<plat::UdpSocket> socket, int port,
                                            const std::string& group) {
    static const char* const routine = "PopupManager::handle_popup_thread_proc";
    // Kept from one datagram to the next, so a report costs no allocation of these. A burst is
    // taken a few datagrams per system call.
    plat::DatagramBatch batch(kBatchDatagrams, 65535);
    tarvel::JsonParser parser;
    while (!stopping()) {
        int error = 0;
        auto wait = socket->wait_readable(int(_rtm_timings.wait_ms), &error);
        if (wait == plat::UdpSocket::Wait::kShutDown) break;
        if (wait == plat::UdpSocket::Wait::kError) {
            log_write(1, nullptr, "%s() select failed. error : %d %s", routine, error,
                      socket_error_text(error).c_str());
            break;
        }
        if (wait == plat::UdpSocket::Wait::kTimeout) continue;
        // Everything that has arrived is taken before the next wait: one wait per burst, not
        // one per datagram. The stop flag is still looked at before every datagram.
        bool failed = false;
        while (!stopping()) {
            int rc = socket->receive_batch(&batch);
            if (rc == ESHUTDOWN) {
                failed = true;
                break;
            }
            // Nothing more has arrived (or the kernel dropped a datagram it announced: a bad checksum).
            if (rc == EAGAIN || rc == EWOULDBLOCK) break;
            if (rc != 0) {
                log_write(1, nullptr, "recvfrom( %d, %s ) failed. return %d", port, group.c_str(), rc);
                failed = true;
                break;
            }
            for (size_t i = 0; i < batch.size() && !stopping(); ++i) {
                char* text = batch.data(i);
                const size_t n = batch.length(i);
                text[n] = 0;
                handle_popup_datagram(parser, text, n, batch.from(i));
            }
        }
        if (failed) break;
    }
}

void PopupManager::handle_popup_datagram(tarvel::JsonParser& parser, const char* text, size_t n,
                                         const plat::Endpoint& from) {
    static const char* const routine = "PopupManager::handle_popup_thread_proc";
    std::string sender = plat::ipv4_text(from.addr);

    Json::Value root;
    std::string errors;
    if (!parser.parse(text, n, &root, &errors)) {
        log_write(1, nullptr, "%s() JSON parse error: %s", routine, errors.c_str());
        return;
    }
    const Json::Value* msn = tarvel::object_member(root, "msn");
    std::optional<int32_t> sequence;
    if (msn && msn->type() == Json::booleanValue) {
        sequence = int32_t(msn->asBool());
    } else if (auto number = tarvel::integer_in_range(msn, INT32_MIN, UINT32_MAX, nullptr, routine, "/msn")) {
        // Numbers above the signed range are the box's unsigned counter: compared by their bits.
        sequence = int32_t(uint32_t(*number));
    }
    if (sequence && _msn_by_sender.is_repeat(sender, *sequence)) return;
    const Json::Value* kind = tarvel::string_member(root, "message_kind");
    if (!kind) {
        log_write(1, nullptr, "%s() JSON format error: can't get string '%s'", routine, "/message_kind");
        return;
    }
    const Json::Value* word = tarvel::string_member(root, "message");
    if (!word) {
        log_write(1, nullptr, "%s() JSON format error: can't get string '%s'", routine, "/message");
        return;
    }
    std::string escaped;  // only filled when the text holds control bytes
    log_write(5, "popup", "popup from %s:%d msg: %s", sender.c_str(), from.port,
              tarvel::escape_control_bytes(text, n, &escaped));
    dispatch(&from.addr, nullptr, kind->asCString(), word->asCString(), &root);
}
