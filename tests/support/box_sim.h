// The box side of the wire, played on loopback and driven by the test: a multicast sender
// and a monitor service per box. It shares no code with the library under test, so a fault
// in the library's encoding or parsing cannot hide behind the same fault here.
#pragma once

#include "platform/net/udp_socket.h"

#include <json/json.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace boxsim {

using Clock = std::chrono::steady_clock;

// How long a test waits for something that must happen before it fails instead of hanging.
constexpr std::chrono::seconds kPatience{15};

uint32_t address(const char* dotted);

// Sends to a multicast group from chosen loopback source addresses (127.0.0.x).
class MulticastSender {
  public:
    MulticastSender(std::string group, uint16_t port) : group_(std::move(group)), port_(port) {}
    // Any bytes, as one datagram, from source:source_port (0: any port).
    void send(const std::string& bytes, const char* source = "127.0.0.2", uint16_t source_port = 0);

    // Canned box messages; msn < 0 leaves "msn" out.
    static std::string call_report(int msn, const std::string& calling = "13800138000", int channel = 0);
    static std::string alive(int msn, int channel_number = 8);

  private:
    std::string group_;
    uint16_t port_;
};

// One box's real-time monitor service.
class MonitorService {
  public:
    struct Request {
        std::string bytes;
        Json::Value json;  // null when the bytes did not parse
        std::string word;  // "/message" when a string
        plat::Endpoint from;
        Clock::time_point at;
    };
    enum class Login { success, fail, silent };

    // Binds address:port (0: a free port).
    explicit MonitorService(const char* address = "127.0.0.2", uint16_t port = 0);
    ~MonitorService();
    MonitorService(const MonitorService&) = delete;
    MonitorService& operator=(const MonitorService&) = delete;

    std::string host() const;  // "address:port", as a host gives it to the library
    plat::Endpoint endpoint() const { return endpoint_; }

    // How the box answers a login: success carries channel_number as given (an int, a
    // string, or null to leave it out); fail carries the reason (empty: no "data").
    void answer_login(Login how, Json::Value channel_number = 8, std::string reason = "");
    void answer_login_only_for(std::string username, std::string password);  // else fail
    void answer_alive(bool ack);    // alive_ack to each alive, or nothing
    void fall_silent(bool silent);  // answer nothing at all (requests are still recorded)

    // Datagrams to the client that sent the last request.
    void send_event(const std::string& word, int channel, const std::string& phone = "");
    void send_unauthorized();
    void send_raw(const std::string& bytes);
    // The same datagram from another port of this address, or from another address.
    void send_raw_from_other_port(const std::string& bytes);
    void send_raw_from(const char* source_address, uint16_t source_port, const std::string& bytes);

    // Voice: one datagram with the 16-byte header and this payload. Streams of encoded
    // voice (G.729A, MP3, PCM) build on this.
    void send_voice(int codec_type, const std::string& payload);
    static std::string voice_datagram(int codec_type, const std::string& payload);

    std::vector<Request> requests() const;
    size_t count(const std::string& word) const;
    plat::Endpoint client() const;
    // Blocks until the index-th request (0-based, counting all) matches or kPatience runs out.
    std::optional<Request> wait_request(const std::string& word, size_t nth = 0);
    std::optional<Request> wait_any(size_t index);

  private:
    void run();
    void reply(const Json::Value& message);
    void send_to_client(const std::string& bytes);

    plat::UdpSocket socket_;
    plat::Endpoint endpoint_;
    mutable std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<Request> requests_;
    plat::Endpoint client_;
    Login login_ = Login::success;
    Json::Value channel_number_ = 8;
    std::string fail_reason_;
    std::optional<std::pair<std::string, std::string>> accepted_;
    bool alive_ack_ = true;
    bool silent_ = false;
    std::thread thread_;
};

// Compact JSON text of a box message.
std::string json_text(const Json::Value& v);

}  // namespace boxsim
