#include "net_host.h"

#include "box_sim.h"
#include "devicelink/tarvel_mgr.h"
#include "devicelink/tarvel_msg.h"

#include "platform/base/clock.h"
#include "platform/base/files.h"

#include <fstream>

namespace nettest {

static std::atomic<Host*> g_host{nullptr};
static size_t g_log_start = 0;

static std::string log_path() {
    plat::LocalTime t = plat::local_time();
    char name[64];
    snprintf(name, sizeof name, "log/tarvel-%04d%02d%02d.log", t.year, t.month, t.day);
    return plat::data_root() + name;
}

Host::Host() {
    std::ifstream in(log_path(), std::ios::ate | std::ios::binary);
    g_log_start = in ? size_t(in.tellg()) : 0;
    RtmTimings t;
    t.wait_ms = 50;
    t.alive_ms = 250;
    t.timeout_ms = 1000;
    lib_.manager()->set_rtm_timings(t);
    g_host = this;
    lib_.open(&Host::on_event);
}

Host::~Host() {
    lib_.open(nullptr);
    g_host = nullptr;
}

int Host::on_event(const char* host, const char* sender, const char* kind, const char* word) {
    Event e;
    e.has_host = host != nullptr;
    e.host = host ? host : "";
    e.sender = sender ? sender : "(null)";
    e.kind = kind ? kind : "(null)";
    e.word = word ? word : "(null)";
    // The getters raise for numbers out of range (an msn from 2^31 up); such a field just
    // stays missing here.
    auto get_int = [](const char* path, int32_t* out) {
        int32_t v = 0;
        try {
            if (tarvel::msg_get_int(path, &v) == 0) *out = v;
        } catch (const std::exception&) {
        }
    };
    get_int("/msn", &e.msn);
    get_int("/data/channel", &e.channel);
    get_int("/data/channel_number", &e.channel_number);
    char buf[70000];
    int32_t len = sizeof buf;
    if (tarvel::msg_get_string("/data/phone", buf, &len) == 0) e.phone = buf;
    len = sizeof buf;
    if (tarvel::msg_get_string("/data/reason", buf, &len) == 0) e.reason = buf;
    len = sizeof buf;
    if (tarvel::msg_get_string("/data/text", buf, &len) == 0) e.text_length = size_t(len - 1);
    len = sizeof buf;
    e.kind_rc = tarvel::msg_get_string("/message_kind", buf, &len);
    Host* self = g_host.load();
    if (!self) return 0;
    std::lock_guard<std::mutex> g(self->lock_);
    self->events_.push_back(e);
    self->changed_.notify_all();
    return 0;
}

std::vector<Event> Host::events() const {
    std::lock_guard<std::mutex> g(lock_);
    return events_;
}

bool Host::wait_until(const std::function<bool(const std::vector<Event>&)>& done) const {
    std::unique_lock<std::mutex> g(lock_);
    return changed_.wait_for(g, boxsim::kPatience, [&] { return done(events_); });
}

bool Host::wait_count(size_t n) const {
    return wait_until([n](const std::vector<Event>& e) { return e.size() >= n; });
}

bool Host::wait_word(const std::string& word, size_t times) const {
    return wait_until([&](const std::vector<Event>& e) { return count_word(e, word) >= times; });
}

size_t count_word(const std::vector<Event>& events, const std::string& word) {
    size_t n = 0;
    for (const Event& e : events) n += (e.word == word);
    return n;
}

uint16_t free_port() {
    plat::UdpSocket probe;
    probe.open();
    probe.bind({plat::kAnyAddress, 0});
    return probe.local_endpoint().port;
}

std::vector<std::string> log_lines(const std::string& fragment) {
    std::ifstream in(log_path(), std::ios::binary);
    in.seekg(std::streamoff(g_log_start));
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);)
        if (line.find(fragment) != std::string::npos) found.push_back(line);
    return found;
}

}  // namespace nettest
