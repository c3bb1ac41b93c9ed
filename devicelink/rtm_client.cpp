#include "devicelink/rtm_client.h"

#include "devicelink/json_wire.h"
#include "devicelink/rtm_protocol.h"
#include "devicelink/tarvel_log.h"
#include "devicelink/tarvel_mgr.h"

#include "platform/base/clock.h"

#include <cerrno>
#include <mutex>

using tarvel::log_write;
using tarvel::socket_error_text;

namespace {

constexpr int kReceiveBufferBytes = 1 << 20;

uint32_t now_ms() {
    return plat::clock().tick_ms();
}

// Wrapping tick arithmetic: true when at least interval ms lie between then and now.
bool passed(uint32_t now, uint32_t then, uint32_t interval) {
    return uint32_t(now - then) >= interval;
}

}  // namespace

uint32_t tarvel::pick_local_address(const std::vector<uint32_t>& candidates, uint32_t box) {
    for (uint32_t local : candidates)
        if (!plat::is_loopback(local) || plat::is_loopback(box)) return local;
    return plat::kAnyAddress;
}

const char* rtm_step_name(int step) {
    switch (step) {
        case IDLE:
            return "IDLE";
        case LOGINNING:
            return "LOGINNING";
        case AUTHORIZED_FAILED:
            return "AUTHORIZED_FAILED";
        case WORKING:
            return "WORKING";
        case CLOSE:
            return "CLOSE";
        default:
            return "UNKNOWN";
    }
}

RTMClient::RTMClient(PopupManager* owner)
    : _owner(owner), _timings(owner->get_rtm_timings()), _recv_buffer(65536) {}

RTMClient::~RTMClient() {
    log_write(4, _host.c_str(), "%s++", "RTMClient::~RTMClient");
    _recv_buffer.clear();
    _recv_buffer.shrink_to_fit();
    log_write(4, _host.c_str(), "%s--", "RTMClient::~RTMClient");
}

int RTMClient::open(const char* host, const char* username, const char* password) {
    {
        std::lock_guard<plat::RecursiveLock> g(_credentials_lock);
        _username = username ? username : "";
        _password = password ? password : "";
    }
    _host = host ? host : "";
    log_write(4, _host.c_str(), "%s()", "open");
    return 0;
}

void RTMClient::close() {
    log_write(4, _host.c_str(), "%s++", "RTMClient::close");
    bool was_closed;
    {
        std::lock_guard<std::mutex> g(_send_lock);
        was_closed = _closed.exchange(true);
    }
    // The socket outlives the loop, so only the first close logs out (and pauses).
    if (!was_closed && _socket.is_open()) {
        rtm_send_logout();
        plat::sleep_ms(int(_timings.logout_pause_ms));
    }
    // The thread wakes, sees the flag and closes the socket itself.
    _socket.shutdown();
    log_write(4, _host.c_str(), "%s--", "RTMClient::close");
}

void RTMClient::set_user_pass(const char* username, const char* password) {
    log_write(4, _host.c_str(), "%s++", "RTMClient::set_user_pass");
    {
        std::lock_guard<plat::RecursiveLock> g(_credentials_lock);
        int step = _step.load();
        if (step == IDLE || step == LOGINNING || step == AUTHORIZED_FAILED) {
            _username = username ? username : "";
            _password = password ? password : "";
            if (step == AUTHORIZED_FAILED) set_rtm_step(LOGINNING);
        }
    }
    log_write(5, _host.c_str(), "%s--", "RTMClient::set_user_pass");
}

int RTMClient::set_monitor_channel(int channel) {
    _monitor_channel = channel;
    _alive_ever_sent = false;
    return rtm_send_alive();
}

void RTMClient::set_rtm_step(int step) {
    int old = _step.exchange(step);
    if (old != step)
        log_write(4, _host.c_str(), "%s: %s <- %s", "RTMClient::set_rtm_step", rtm_step_name(step),
                  rtm_step_name(old));
}

int RTMClient::send_request(const std::string& text, bool logout) {
    std::lock_guard<std::mutex> g(_send_lock);
    if (_closed && !logout) return ESHUTDOWN;
    int rc = _socket.send_to(text.data(), text.size(), _device_addr);
    if (rc != 0) {
        _last_error = rc;
        log_write(1, _host.c_str(), "%s() error: %d %s when send login. host = %s", "sendto", rc,
                  socket_error_text(rc).c_str(), _host.c_str());
    }
    return rc;
}

plat::Endpoint RTMClient::device() {
    std::lock_guard<std::mutex> g(_send_lock);
    return _device_addr;
}

int RTMClient::rtm_send_login() {
    std::string text;
    {
        std::lock_guard<plat::RecursiveLock> g(_credentials_lock);
        text = tarvel::rtm_login_request(_username, _password);
    }
    plat::Endpoint to = device();
    log_write(5, _host.c_str(), "%s() sendto %s:%d", "rtm_send_login", plat::ipv4_text(to.addr).c_str(),
              to.port);
    return send_request(text);
}

int RTMClient::rtm_send_alive() {
    _last_alive_sent = now_ms();
    _alive_ever_sent = true;
    std::string text = tarvel::rtm_alive_request(_monitor_channel.load());
    // The text ends in its "\n"; the log line has its own.
    plat::Endpoint to = device();
    log_write(5, _host.c_str(), "%s sendto %s:%d json = %.*s", "rtm_send_alive",
              plat::ipv4_text(to.addr).c_str(), to.port, int(text.size() - 1), text.c_str());
    return send_request(text);
}

int RTMClient::rtm_send_logout() {
    plat::Endpoint to = device();
    log_write(5, _host.c_str(), "%s sendto %s:%d", "rtm_send_logout", plat::ipv4_text(to.addr).c_str(),
              to.port);
    return send_request(tarvel::rtm_logout_request(), true);
}

int RTMClient::udp_open(RTMClient* c) {
    const char* name = c->_host.c_str();
    log_write(4, name, "%s( %s )++", "udp_open", name);
    int rc = 0;
    std::string address;
    uint16_t port = 0;
    size_t colon = c->_host.find(':');
    if (colon != std::string::npos) address = c->_host.substr(0, colon);
    if (colon == std::string::npos ||
        !plat::parse_port(std::string_view(c->_host).substr(colon + 1), &port)) {
        log_write(1, name, "%s( %s ) error: port must be a number from 1 to 65535", "udp_open", name);
        rc = EINVAL;
    }
    if (rc == 0) {
        c->_port = port;
        log_write(4, name, "%s. addr = %s, port = %d", "udp_open", address.c_str(), int(port));
        rc = c->_socket.open();
        if (rc != 0)
            log_write(1, name, "socket(AF_INET,SOCK_DGRAM,0) error: %s", socket_error_text(rc).c_str());
    }
    if (rc == 0) {
        // Room for a few seconds of voice and events while the thread is held up; the system
        // caps it at its own limit. Without it the client still works, with less slack.
        int b = c->_socket.set_receive_buffer(kReceiveBufferBytes);
        if (b != 0)
            log_write(2, name, "setsockopt(, SOL_SOCKET,SO_RCVBUF,%d,) error : %s ", kReceiveBufferBytes,
                      socket_error_text(b).c_str());
    }
    uint32_t box = 0;
    if (rc == 0) {
        if (!address.empty() && ((address[0] | 0x20) >= 'a' && (address[0] | 0x20) <= 'z')) {
            rc = plat::lookup_ipv4(address, &box);
            if (rc != 0)
                log_write(1, name, "gethostbyname( %s ) error: %s", address.c_str(),
                          socket_error_text(rc).c_str());
        } else if (!plat::parse_ipv4(address, &box)) {
            log_write(1, name, "%s( %s ) error: '%s' is not an IPv4 address", "udp_open", name,
                      address.c_str());
            rc = EINVAL;
        }
    }
    if (rc == 0) {
        // Bind to this machine's own address at the box's port. Debian maps the host name to
        // 127.0.1.1, and a socket bound there cannot reach a box elsewhere: skip loopback
        // addresses unless the box itself is on loopback.
        uint32_t local = tarvel::pick_local_address(plat::host_name_addresses(), box);
        if (local != plat::kAnyAddress) {
            std::string text = plat::ipv4_text(local);
            log_write(4, name, "%s. bind( addr=%s, port=%d )", "udp_open", text.c_str(), int(port));
            int b = c->_socket.bind({local, port});
            if (b != 0)
                log_write(2, name, "bind( addr=%s, port=%d ) error : %s ", text.c_str(), int(port),
                          socket_error_text(b).c_str());
        }
        {
            std::lock_guard<std::mutex> g(c->_send_lock);
            c->_device_addr = {box, port};
        }
        log_write(4, name, "%s()  %s:%d", "udp_open", plat::ipv4_text(box).c_str(), int(port));
        // After the bind, as two boxes on one port need: the second client's bind then fails
        // and the system picks its port, instead of both sharing one port.
        rc = c->_socket.set_reuse_address(true);
        if (rc != 0)
            log_write(1, name, "setsockopt(, SOL_SOCKET,SO_REUSEADDR,%d,) error : %s ", 1,
                      socket_error_text(rc).c_str());
    }
    log_write(4, name, "%s()--", "udp_open");
    return rc;
}

void RTMClient::udp_close(RTMClient* c) {
    log_write(4, c->_host.c_str(), "%s()++", "udp_close");
    c->_socket.close();
    log_write(4, c->_host.c_str(), "%s()--", "udp_close");
}

int RTMClient::rtm_thread_proc(RTMClient* client) {
    // Kept for the last line: the client may be gone once the thread lets go of it.
    const std::string host = client ? client->_host : std::string();
    log_write(5, host.c_str(), "%s++ obj=0x%lx", "rtm_thread_proc", (unsigned long)(uintptr_t)client);
    if (client) {
        RefPtr<RTMClient> hold(client);  // takes over the reference added for this thread
        client->handler_thread_proc();
    }
    log_write(5, host.c_str(), "%s--", "rtm_thread_proc");
    return 0;
}

// The thread ends without ever reaching the box: the host hears of it, or it would show the box
// as connecting for ever. A client being closed or a library being stopped says nothing.
void RTMClient::report_connect_fail() {
    if (_closed || _owner->stopping()) return;
    _owner->dispatch(nullptr, _host.c_str(), "", "connect_fail", nullptr);
}

bool RTMClient::alive_due(uint32_t now) const {
    return !_alive_ever_sent || passed(now, _last_alive_sent, _timings.alive_ms);
}

void RTMClient::handler_thread_proc() {
    const char* name = _host.c_str();
    if (_closed) return;  // disconnected before the thread got going
    if (udp_open(this) != 0) {
        log_write(1, name, "%s() call %s() failed", "RTMClient::handler_thread_proc", "udp_open");
        udp_close(this);
        report_connect_fail();
        return;
    }
    log_write(4, name, "RTMClient udp open %s:%d", plat::ipv4_text(_device_addr.addr).c_str(),
              _device_addr.port);
    if (rtm_send_login() != 0) {
        log_write(1, name, "%s() call %s() failed", "RTMClient::handler_thread_proc", "rtm_send_login");
        udp_close(this);
        report_connect_fail();
        return;
    }
    set_rtm_step(LOGINNING);

    // The once-a-second duties run when the box itself has been quiet for a wait period,
    // whatever else arrives, and at most once per period.
    uint32_t last_from_box = now_ms();
    uint32_t last_duties = last_from_box;
    uint8_t* buf = _recv_buffer.data();
    while (!_owner->stopping()) {
        if (!_socket.is_open() || _closed) break;
        int error = 0;
        auto wait = _socket.wait_readable(int(_timings.wait_ms), &error);
        if (wait == plat::UdpSocket::Wait::kShutDown || _closed) break;
        if (wait == plat::UdpSocket::Wait::kError) {
            log_write(1, name, "%s() select failed. error : %d %s", "RTMClient::handler_thread_proc", error,
                      socket_error_text(error).c_str());
            break;
        }
        if (wait == plat::UdpSocket::Wait::kReady) {
            size_t n = 0;
            plat::Endpoint from;
            int rc = _socket.receive_from(buf, 65535, &n, &from);
            if (rc == ESHUTDOWN) break;
            // Refused: an earlier request found the port closed. Would block: the kernel dropped
            // a datagram it announced (a bad checksum), so nothing arrived after all.
            if (rc != 0 && rc != ECONNREFUSED && rc != EAGAIN && rc != EWOULDBLOCK) {
                log_write(1, name, "RTMClient recvfrom error: %d %s", rc, socket_error_text(rc).c_str());
                break;
            }
            if (_closed) break;
            if (rc == 0 && from == _device_addr) {
                uint32_t now = now_ms();
                last_from_box = now;
                buf[n] = 0;
                const bool working = _step.load() == WORKING;
                handle_datagram(from, buf, n);
                if (working && _step.load() == WORKING && alive_due(now_ms())) rtm_send_alive();
            }
        }
        uint32_t now = now_ms();
        if (passed(now, last_from_box, _timings.wait_ms) && passed(now, last_duties, _timings.wait_ms)) {
            last_duties = now;
            if (_step.load() == LOGINNING) {
                if (rtm_send_login() != 0) {
                    report_connect_fail();
                    break;
                }
            } else {
                idle_duties(now);
            }
        }
    }
    // The socket stays open: a loop that ended on the stop flag still owes the box its logout,
    // which close() sends. It is closed with the client, when nobody waits on it any more.
}

void RTMClient::idle_duties(uint32_t now) {
    if (_step.load() != WORKING) return;
    if (passed(now, _last_recv, _timings.timeout_ms)) {
        log_write(1, _host.c_str(), "network timeout!");
        set_rtm_step(LOGINNING);
        _owner->dispatch(nullptr, _host.c_str(), "", "network_timeout", nullptr);
    } else if (alive_due(now)) {
        rtm_send_alive();
    }
}

bool RTMClient::parse_reply(const char* routine, const plat::Endpoint& from, const char* text, size_t length,
                            Json::Value* root, std::string* word) {
    const char* name = _host.c_str();
    log_write(5, name, "%s() from %s:%d", routine, plat::ipv4_text(from.addr).c_str(), from.port);
    std::string errors;
    if (!_parser.parse(text, length, root, &errors)) {
        log_write(1, name, "%s() JSON parse error: %s", routine, errors.c_str());
        return false;
    }
    _last_recv = now_ms();
    const Json::Value* kind = tarvel::string_member(*root, "message_kind");
    if (!kind) {
        log_write(1, name, "%s() JSON format error: can't get string '%s'", routine, "/message_kind");
        return false;
    }
    const Json::Value* message = tarvel::string_member(*root, "message");
    if (!message) {
        log_write(1, name, "%s() JSON format error: can't get string '%s'", routine, "/message");
        return false;
    }
    if (kind->asString() != RTM_MESSAGE_KIND) {
        log_write(1, name, "%s() msgkind error: %s expected, got %s.", routine, RTM_MESSAGE_KIND,
                  tarvel::escape_control_bytes(kind->asString()).c_str());
        return false;
    }
    *word = message->asString();
    return true;
}

void RTMClient::handle_datagram(const plat::Endpoint& from, const uint8_t* datagram, size_t length) {
    const char* text = reinterpret_cast<const char*>(datagram);
    switch (_step.load()) {
        case IDLE:
        case LOGINNING:
            handler_proc_login(from, text, length);
            break;
        case WORKING:
            switch (tarvel::rtm_classify(datagram, length)) {
                case tarvel::rtm_datagram::json:
                    handler_proc_working(from, text, length);
                    break;
                case tarvel::rtm_datagram::voice:
                    handler_proc_voice(from, datagram, length);
                    break;
                case tarvel::rtm_datagram::ignored:
                    break;
            }
            break;
        default:
            break;
    }
}

void RTMClient::handler_proc_login(const plat::Endpoint& from, const char* text, size_t length) {
    Json::Value root;
    std::string word;
    if (!parse_reply("RTMClient::handler_proc_login", from, text, length, &root, &word)) return;
    const char* name = _host.c_str();
    std::string source = plat::ipv4_text(from.addr);
    if (word == "login_success") {
        log_write(4, name, "%s() login success to %s", "RTMClient::handler_proc_login", source.c_str());
        const Json::Value* data = tarvel::object_member(root, "data");
        const Json::Value* count = data ? tarvel::object_member(*data, "channel_number") : nullptr;
        // Only a JSON integer that fits the count's 32 bits: a larger one would make the
        // conversion throw on this thread.
        if (count && count->type() == Json::intValue)
            if (auto n = tarvel::integer_in_range(count, INT32_MIN, INT32_MAX, name,
                                                  "RTMClient::handler_proc_login", "/data/channel_number"))
                _channel_number = static_cast<int32_t>(*n);
        set_rtm_step(WORKING);
        _owner->dispatch(&from.addr, name, RTM_MESSAGE_KIND, word.c_str(), &root);
    } else if (word == "login_fail") {
        const Json::Value* data = tarvel::object_member(root, "data");
        const Json::Value* reason = data ? tarvel::string_member(*data, "reason") : nullptr;
        if (reason)
            log_write(1, name, "%s() login failed to %s, reason is %s", "RTMClient::handler_proc_login",
                      source.c_str(), tarvel::escape_control_bytes(reason->asString()).c_str());
        else
            log_write(1, name, "%s() login failed to %s", "RTMClient::handler_proc_login", source.c_str());
        set_rtm_step(AUTHORIZED_FAILED);
        _owner->dispatch(&from.addr, name, RTM_MESSAGE_KIND, word.c_str(), &root);
    }
}

void RTMClient::handler_proc_working(const plat::Endpoint& from, const char* text, size_t length) {
    Json::Value root;
    std::string word;
    if (!parse_reply("RTMClient::handler_proc_working", from, text, length, &root, &word)) return;
    const char* name = _host.c_str();
    if (word == "alive_ack") {
        log_write(5, name, "%s() recv %s", "RTMClient::handler_proc_working", word.c_str());
    } else if (word == "unauthorized") {
        log_write(2, name, "%s() recv %s", "RTMClient::handler_proc_working", word.c_str());
        set_rtm_step(LOGINNING);
        rtm_send_login();
    } else {
        _owner->dispatch(&from.addr, name, RTM_MESSAGE_KIND, word.c_str(), &root);
    }
}

void RTMClient::handler_proc_voice(const plat::Endpoint&, const uint8_t* datagram, size_t length) {
    int channel = _monitor_channel.load();
    if (channel < 0 || !_owner) return;
    tarvel::rtm_voice v = tarvel::rtm_voice_of(datagram, length);
    _owner->handle_recv_from(this, channel, v.codec_type, v.payload, v.size);
}
