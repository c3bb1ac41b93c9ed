#include "box_sim.h"

#include <arpa/inet.h>

#include <gtest/gtest.h>

namespace boxsim {

uint32_t address(const char* dotted) {
    return inet_addr(dotted);
}

std::string json_text(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    b["emitUTF8"] = true;
    return Json::writeString(b, v);
}

void MulticastSender::send(const std::string& bytes, const char* source, uint16_t source_port) {
    plat::UdpSocket s;
    ASSERT_EQ(s.open(), 0);
    ASSERT_EQ(s.bind({address(source), source_port}), 0) << source;
    ASSERT_EQ(s.set_multicast_interface(address("127.0.0.1")), 0);
    ASSERT_EQ(s.send_to(bytes.data(), bytes.size(), {address(group_.c_str()), port_}), 0);
}

std::string MulticastSender::call_report(int msn, const std::string& calling, int channel) {
    Json::Value v;
    v["message_kind"] = "call_report";
    v["message"] = "call_report";
    v["from"] = "ROVA0001@192.168.0.190";
    v["timestamp"] = 1700000000;
    v["data"]["calling"] = calling;
    v["data"]["channel"] = channel;
    v["data"]["ext"] = "801";
    if (msn >= 0) v["msn"] = msn;
    return json_text(v);
}

std::string MulticastSender::alive(int msn, int channel_number) {
    Json::Value v;
    v["message_kind"] = "alive";
    v["message"] = "alive";
    v["from"] = "ROVA0001@192.168.0.190";
    v["timestamp"] = 1700000000;
    v["data"]["channel_number"] = channel_number;
    v["data"]["rtm_port"] = 6637;
    if (msn >= 0) v["msn"] = msn;
    return json_text(v);
}

MonitorService::MonitorService(const char* addr, uint16_t port) {
    EXPECT_EQ(socket_.open(), 0);
    EXPECT_EQ(socket_.bind({address(addr), port}), 0) << addr << ":" << port;
    endpoint_ = socket_.local_endpoint();
    thread_ = std::thread([this] { run(); });
}

MonitorService::~MonitorService() {
    socket_.shutdown();
    thread_.join();
}

std::string MonitorService::host() const {
    return plat::ipv4_text(endpoint_.addr) + ":" + std::to_string(endpoint_.port);
}

void MonitorService::answer_login(Login how, Json::Value channel_number, std::string reason) {
    std::lock_guard<std::mutex> g(lock_);
    login_ = how;
    channel_number_ = std::move(channel_number);
    fail_reason_ = std::move(reason);
    accepted_.reset();
}

void MonitorService::answer_login_only_for(std::string username, std::string password) {
    std::lock_guard<std::mutex> g(lock_);
    accepted_ = {std::move(username), std::move(password)};
}

void MonitorService::answer_alive(bool ack) {
    std::lock_guard<std::mutex> g(lock_);
    alive_ack_ = ack;
}

void MonitorService::fall_silent(bool silent) {
    std::lock_guard<std::mutex> g(lock_);
    silent_ = silent;
}

void MonitorService::run() {
    std::vector<char> buf(65536);
    for (;;) {
        int error = 0;
        auto w = socket_.wait_readable(-1, &error);
        if (w != plat::UdpSocket::Wait::kReady) return;
        size_t n = 0;
        plat::Endpoint from;
        if (socket_.receive_from(buf.data(), buf.size(), &n, &from) != 0) return;
        Request r;
        r.bytes.assign(buf.data(), n);
        r.from = from;
        r.at = Clock::now();
        Json::CharReaderBuilder b;
        std::unique_ptr<Json::CharReader> reader(b.newCharReader());
        std::string errors;
        if (!reader->parse(r.bytes.data(), r.bytes.data() + n, &r.json, &errors)) r.json = Json::Value();
        if (r.json.isObject() && r.json["message"].isString()) r.word = r.json["message"].asString();

        Json::Value answer;
        {
            std::lock_guard<std::mutex> g(lock_);
            client_ = from;
            requests_.push_back(r);
            arrived_.notify_all();
            if (silent_) continue;
            if (r.word == "login") {
                Login how = login_;
                if (accepted_) {
                    bool ok = r.json["data"]["username"] == accepted_->first &&
                              r.json["data"]["password"] == accepted_->second;
                    how = ok ? Login::success : Login::fail;
                }
                if (how == Login::success) {
                    answer["message"] = "login_success";
                    if (!channel_number_.isNull()) answer["data"]["channel_number"] = channel_number_;
                    answer["data"]["serialno"] = 3000000000u;
                } else if (how == Login::fail) {
                    answer["message"] = "login_fail";
                    if (!fail_reason_.empty()) answer["data"]["reason"] = fail_reason_;
                }
            } else if (r.word == "alive" && alive_ack_) {
                answer["message"] = "alive_ack";
            }
        }
        if (!answer.isNull()) reply(answer);
    }
}

void MonitorService::reply(const Json::Value& message) {
    Json::Value m = message;
    m["message_kind"] = "realtime_monitor";
    send_to_client(json_text(m));
}

void MonitorService::send_to_client(const std::string& bytes) {
    plat::Endpoint to = client();
    EXPECT_NE(to.port, 0) << "no client has sent a request yet";
    int rc = socket_.send_to(bytes.data(), bytes.size(), to);
    if (!socket_.is_shut_down()) {  // replies racing the simulator's end may fail
        EXPECT_EQ(rc, 0);
    }
}

void MonitorService::send_event(const std::string& word, int channel, const std::string& phone) {
    Json::Value m;
    m["message"] = word;
    m["data"]["channel"] = channel;
    if (!phone.empty()) m["data"]["phone"] = phone;
    reply(m);
}

void MonitorService::send_unauthorized() {
    Json::Value m;
    m["message"] = "unauthorized";
    reply(m);
}

void MonitorService::send_raw(const std::string& bytes) {
    send_to_client(bytes);
}

void MonitorService::send_raw_from_other_port(const std::string& bytes) {
    send_raw_from(plat::ipv4_text(endpoint_.addr).c_str(), 0, bytes);
}

void MonitorService::send_raw_from(const char* source_address, uint16_t source_port,
                                   const std::string& bytes) {
    plat::UdpSocket s;
    ASSERT_EQ(s.open(), 0);
    ASSERT_EQ(s.bind({address(source_address), source_port}), 0);
    ASSERT_EQ(s.send_to(bytes.data(), bytes.size(), client()), 0);
}

std::string MonitorService::voice_datagram(int codec_type, const std::string& payload) {
    std::string d(16, '\0');
    d.replace(4, 4, "RTMV");
    d[10] = char(codec_type & 0xff);
    d[11] = char((codec_type >> 8) & 0xff);
    return d + payload;
}

void MonitorService::send_voice(int codec_type, const std::string& payload) {
    send_to_client(voice_datagram(codec_type, payload));
}

std::vector<MonitorService::Request> MonitorService::requests() const {
    std::lock_guard<std::mutex> g(lock_);
    return requests_;
}

size_t MonitorService::count(const std::string& word) const {
    std::lock_guard<std::mutex> g(lock_);
    size_t n = 0;
    for (const Request& r : requests_) n += (r.word == word);
    return n;
}

plat::Endpoint MonitorService::client() const {
    std::lock_guard<std::mutex> g(lock_);
    return client_;
}

std::optional<MonitorService::Request> MonitorService::wait_request(const std::string& word, size_t nth) {
    std::unique_lock<std::mutex> g(lock_);
    std::optional<Request> found;
    arrived_.wait_for(g, kPatience, [&] {
        size_t seen = 0;
        for (const Request& r : requests_) {
            if (r.word == word && seen++ == nth) {
                found = r;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::optional<MonitorService::Request> MonitorService::wait_any(size_t index) {
    std::unique_lock<std::mutex> g(lock_);
    if (!arrived_.wait_for(g, kPatience, [&] { return requests_.size() > index; })) return std::nullopt;
    return requests_[index];
}

}  // namespace boxsim
