// The client of one box's real-time monitor service: its own socket and thread, which logs
// in, keeps the login alive, notices a silent box and passes the box's events on.
#pragma once

#include "devicelink/json_wire.h"
#include "devicelink/ref_count.h"

#include "platform/base/threads.h"
#include "platform/net/udp_socket.h"

#include <json/value.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class PopupManager;

enum rtm_step { IDLE = 0, LOGINNING = 1, AUTHORIZED_FAILED = 2, WORKING = 3, CLOSE = 4 };
const char* rtm_step_name(int step);

// The protocol's intervals in milliseconds of the tick clock. Tests shorten them.
struct RtmTimings {
    uint32_t wait_ms = 1000;      // longest wait for a datagram; also the idle-duty period
    uint32_t alive_ms = 5000;     // between alive requests
    uint32_t timeout_ms = 60000;  // without a JSON text from the box before "network_timeout"
    uint32_t logout_pause_ms = 100;
};

namespace tarvel {
// The local address a client binds, from this machine's host-name addresses: the first one
// that can reach the box (loopback only for a box on loopback); kAnyAddress for none.
uint32_t pick_local_address(const std::vector<uint32_t>& candidates, uint32_t box);
}  // namespace tarvel

class RTMClient : public Zuri::_RefAdapter<Zuri::_IUnknown> {
  public:
    explicit RTMClient(PopupManager* owner);
    ~RTMClient() override;

    int open(const char* host, const char* username, const char* password);
    void close();
    void set_user_pass(const char* username, const char* password);
    int set_monitor_channel(int channel);

    int get_step() const { return _step.load(); }
    const char* get_host() const { return _host.c_str(); }
    int get_channel_number() const { return _channel_number.load(); }
    int get_monitor_channel() const { return _monitor_channel.load(); }
    int get_last_error() const { return _last_error.load(); }
    void set_rtm_step(int step);

    int rtm_send_login();
    int rtm_send_alive();
    int rtm_send_logout();

    // One datagram from the box, handled as the client's step asks (the receive loop's part
    // after the source check; the fuzzers enter here too).
    void handle_datagram(const plat::Endpoint& from, const uint8_t* datagram, size_t length);

    static int udp_open(RTMClient* client);
    static void udp_close(RTMClient* client);

    // The thread entry. The caller added the reference that the thread gives back at its
    // end, before the thread started, so a disconnect in between cannot free the client.
    static int rtm_thread_proc(RTMClient* client);

  private:
    void handler_thread_proc();
    void handler_proc_login(const plat::Endpoint& from, const char* text, size_t length);
    void handler_proc_working(const plat::Endpoint& from, const char* text, size_t length);
    void handler_proc_voice(const plat::Endpoint& from, const uint8_t* datagram, size_t length);
    // Steps 1-3 shared by the two JSON handlers: parse, check kind and word.
    bool parse_reply(const char* routine, const plat::Endpoint& from, const char* text, size_t length,
                     Json::Value* root, std::string* word);
    int send_request(const std::string& text, bool logout = false);
    bool alive_due(uint32_t now) const;
    plat::Endpoint device();
    void idle_duties(uint32_t now);
    // "connect_fail" to the host when the thread gives up before reaching the box.
    void report_connect_fail();

    PopupManager* _owner;
    std::string _host;
    int _port = -1;
    plat::UdpSocket _socket;  // only the client's thread closes it
    std::mutex _send_lock;    // nothing follows the logout onto the wire; guards _device_addr
    plat::Endpoint _device_addr;
    std::atomic<int> _last_error{0};
    std::string _username, _password;
    plat::RecursiveLock _credentials_lock;
    std::atomic<bool> _closed{false};
    std::atomic<int> _step{IDLE};
    std::atomic<int> _channel_number{0};
    std::atomic<uint32_t> _last_alive_sent{0};
    std::atomic<bool> _alive_ever_sent{false};
    std::atomic<uint32_t> _last_recv{0};
    std::atomic<int> _monitor_channel{-1};
    RtmTimings _timings;
    std::vector<uint8_t> _recv_buffer;
    tarvel::JsonParser _parser;  // used by the client's thread only
};
