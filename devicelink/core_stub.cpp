// TEMPORARY stand-ins for the core (log, dispatcher, current message, library state), until
// it lands.
#include "devicelink/tarvel_api.h"
#include "devicelink/tarvel_dispatch.h"
#include "devicelink/tarvel_library.h"
#include "devicelink/tarvel_log.h"
#include "devicelink/tarvel_mgr.h"
#include "devicelink/tarvel_msg.h"

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/threads.h"
#include "platform/net/ipv4.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
thread_local const Json::Value* g_current = nullptr;
}  // namespace

namespace tarvel {

void log_write(int level, const char* name, const char* format, ...) {
    static std::mutex lock;
    std::lock_guard<std::mutex> g(lock);
    static char buf[32768];
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (n < 0 || n >= int(sizeof buf)) return;
    plat::LocalTime t = plat::local_time();
    std::string dir = plat::data_root() + "log";
    plat::make_dirs(dir);
    char path[4096];
    snprintf(path, sizeof path, "%s/tarvel-%04d%02d%02d.log", dir.c_str(), t.year, t.month, t.day);
    FILE* f = fopen(path, "a");
    if (!f) return;
    const char* tag = level == 1 ? "err " : level == 2 ? "warn" : level == 3 ? "pmt " : "    ";
    fprintf(f, "%d-%02d-%02d %02d:%02d:%02d  %lu  %-21s   %s   %s\n", t.year, t.month, t.day, t.hour,
            t.minute, t.second, plat::current_thread_id(), name ? name : "", tag, buf);
    fclose(f);
}

std::string socket_error_text(int code) {
    return plat::error_text(code);
}

int callback(HostLink& link, const uint32_t* sender, const char* host, const char* kind, const char* word,
             const Json::Value* message) {
    std::string from = sender ? plat::ipv4_text(*sender) : "";
    g_current = message;
    rova_event_callback cb = link.callback.load();
    int rc = 0;
    if (cb) {
        try {
            cb(host, from.c_str(), kind, word);
        } catch (...) {
            rc = -1;
        }
    }
    g_current = nullptr;
    return rc;
}

static const Json::Value* find(const char* path) {
    if (!g_current) return nullptr;
    const Json::Value* v = g_current;
    std::string p = path;
    size_t i = 0;
    while (i < p.size()) {
        if (p[i] == '/') {
            ++i;
            continue;
        }
        size_t j = p.find('/', i);
        std::string key = p.substr(i, j == std::string::npos ? std::string::npos : j - i);
        if (!v->isObject()) return nullptr;
        v = v->find(key.data(), key.data() + key.size());
        if (!v) return nullptr;
        i = j == std::string::npos ? p.size() : j;
    }
    return v;
}

int msg_get_int(const char* path, int32_t* value) {
    const Json::Value* v = find(path);
    if (!v) return -2;
    if (!v->isInt()) return -3;
    *value = v->asInt();
    return 0;
}

int msg_get_string(const char* path, char* buffer, int32_t* length) {
    const Json::Value* v = find(path);
    if (!v) return -2;
    if (!v->isString()) return -3;
    std::string s = v->asString();
    if (!buffer) {
        *length = int32_t(s.size() + 1);
        return 0;
    }
    if (*length < int32_t(s.size() + 1)) return -4;
    memcpy(buffer, s.c_str(), s.size() + 1);
    *length = int32_t(s.size() + 1);
    return 0;
}

Library::Library() {
    manager_ = new PopupManager(link_);
}
Library::~Library() {
    link_.stop_flag = 1;
    delete manager_.exchange(nullptr);
}
int32_t Library::open(rova_event_callback cb) {
    link_.callback = cb;
    return 0;
}
void Library::close() {
    link_.callback = nullptr;
    link_.stop_flag = 1;
    manager()->close();
}
int32_t Library::tarvel_open(const char* group, int32_t port) {
    if (!group || strlen(group) > 127) return -6;
    return manager()->popup_open(group, port);
}
int32_t Library::rtm_connect(const char* host, const char* user, const char* password) {
    if (!host || !strchr(host, ':')) return -6;
    return manager()->rtm_connect(host, user, password);
}
int32_t Library::rtm_disconn(const char* host) {
    return host ? manager()->rtm_disconn(host) : -6;
}
int32_t Library::rtm_monitor_start(const char* host, int32_t channel) {
    return manager()->rtm_monitor_start(host, channel);
}
int32_t Library::rtm_monitor_stop() {
    return manager()->rtm_monitor_stop();
}
int32_t Library::rtm_get_current_monitor(const char** host, int32_t* channel) {
    return manager()->rtm_get_current_monitor(host, channel);
}
int32_t Library::rtm_get_channel_number(const char* host) {
    return manager()->rtm_get_channel_number(host);
}

}  // namespace tarvel

PopupManager::~PopupManager() {
    close();
}

void PopupManager::start_thread(std::function<void()> body) {
    std::lock_guard<std::mutex> g(_threads_lock);
    _threads.emplace_back(std::move(body));
}

void PopupManager::close() {
    popup_close();
    {
        std::lock_guard<CriticalSection> guard(_rtm_lock);
        for (auto& entry : _clients) entry.second->close();
    }
    plat::sleep_ms(1000);
    std::vector<plat::Thread> joining;
    {
        std::lock_guard<std::mutex> g(_threads_lock);
        joining.swap(_threads);
    }
    for (auto& t : joining) t.join();
}

void PopupManager::handle_recv_from(RTMClient*, int, int, const uint8_t*, uint32_t) {}
