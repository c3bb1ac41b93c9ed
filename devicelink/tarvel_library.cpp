#include "devicelink/tarvel_library.h"

#include "devicelink/tarvel_log.h"

#include <cstring>
#include <new>
#include <string>

namespace tarvel {

namespace {

void write_banner() {
    const std::string rule(67, '-');
    log_write(kLogInfo, nullptr, "%s", "");
    log_write(kLogInfo, nullptr, "%s", "");
    log_write(kLogInfo, nullptr, "%s", rule.c_str());
    log_write(kLogInfo, nullptr, "tarvel built on %s %s", __DATE__, __TIME__);
    log_write(kLogInfo, nullptr, "%s", rule.c_str());
    log_write(kLogInfo, nullptr, "%s", "");
}

bool longer_than(const char* text, size_t max) {
    return std::strlen(text) > max;
}

}  // namespace

Library::Library(Manager manager) {
    log_init();
    write_banner();
    if (manager == Manager::kCreate) {
        try {
            manager_ = new PopupManager(link_);
        } catch (...) {
            manager_ = nullptr;  // every export that needs it answers -1
        }
    }
}

Library::~Library() {
    link_.stop_flag = 1;
    if (PopupManager* manager = manager_.exchange(nullptr)) {
        manager->close();
        delete manager;
    }
    link_.wait_for_deliveries();
    // The slot number of the design's thread-local slot; thread_local has none.
    log_write(kLogDetail, nullptr, ". DLL_PROCESS_DETACH TlsFree( 0x%lx )", 0ul);
}

int32_t Library::open(rova_event_callback callback) {
    log_write(kLogInfo, nullptr, "%s()", "rova_open");
    PopupManager* manager = manager_.load();
    if (!manager) return ROVA_NOT_INITIALISED;
    link_.callback = callback;
    return manager->open();
}

void Library::close() {
    log_write(kLogInfo, nullptr, "%s()", "rova_close");
    link_.callback = nullptr;
    link_.stop_flag = 1;
    if (PopupManager* manager = manager_.load()) manager->close();
    // A delivery that read the callback just before it was cleared may still run: wait for it.
    link_.wait_for_deliveries();
}

int32_t Library::tarvel_open(const char* group, int32_t port) {
    PopupManager* manager = manager_.load();
    if (!manager) return ROVA_NOT_INITIALISED;
    if (!group || longer_than(group, kMaxGroupText)) {
        log_write(kLogError, nullptr, "%s( %d ) error: group invalid format", "tarvel_open", port);
        return ROVA_BAD_ARGUMENT;
    }
    return manager->popup_open(group, port);
}

int32_t Library::rtm_connect(const char* host, const char* username, const char* password) {
    static const char* const kName = "rova_rtm_connect";
    // Never the password.
    log_write(kLogInfo, nullptr, "%s( host:%s, username:%s )", kName, text_or(host), text_or(username));
    PopupManager* manager = manager_.load();
    if (!manager) return ROVA_NOT_INITIALISED;
    if (!host || !std::strchr(host, ':') || longer_than(host, kMaxHostText)) {
        log_write(kLogError, nullptr, "%s( %s ) error: host invalid format", kName, text_or(host));
        return ROVA_BAD_ARGUMENT;
    }
    const int rc = manager->rtm_connect(host, username, password);
    if (rc != 0) log_write(kLogError, nullptr, "%s( %s ) error: %d", kName, host, rc);
    return rc;
}

int32_t Library::rtm_disconn(const char* host) {
    log_write(kLogInfo, nullptr, "%s( host:%s )", "rova_rtm_disconn", text_or(host));
    PopupManager* manager = manager_.load();
    if (!manager) return ROVA_NOT_INITIALISED;
    if (!host) return ROVA_BAD_ARGUMENT;
    return manager->rtm_disconn(host);
}

int32_t Library::rtm_monitor_start(const char* host, int32_t channel) {
    log_write(kLogInfo, nullptr, "%s( host:%s, ch:%d )", "rova_rtm_monitor_start", text_or(host), channel);
    PopupManager* manager = manager_.load();
    if (!manager) return ROVA_NOT_INITIALISED;
    // The current host is kept in a fixed field; no client has a longer name anyway.
    if (host && longer_than(host, kMaxHostText)) return ROVA_BAD_ARGUMENT;
    return manager->rtm_monitor_start(host, channel);
}

int32_t Library::rtm_monitor_stop() {
    log_write(kLogInfo, nullptr, "%s()", "rova_rtm_monitor_stop");
    PopupManager* manager = manager_.load();
    if (!manager) return ROVA_NOT_INITIALISED;
    return manager->rtm_monitor_stop();
}

int32_t Library::rtm_get_current_monitor(const char** host, int32_t* channel) {
    log_write(kLogInfo, nullptr, "%s()", "rova_rtm_get_current_monitor");
    PopupManager* manager = manager_.load();
    if (!manager) return ROVA_NOT_INITIALISED;
    return manager->rtm_get_current_monitor(host, channel);
}

int32_t Library::rtm_get_channel_number(const char* host) {
    log_write(kLogInfo, nullptr, "%s( %s )", "rova_rtm_get_channel_number", text_or(host));
    PopupManager* manager = manager_.load();
    if (!manager) return ROVA_NOT_INITIALISED;
    return manager->rtm_get_channel_number(host);
}

int32_t Library::rtm_record_file(const char* path) {
    log_write(kLogInfo, nullptr, "%s( %s )", "rova_rtm_record_file", text_or(path));
    PopupManager* manager = manager_.load();
    if (!manager) return ROVA_NOT_INITIALISED;
    return manager->rtm_record_file(path);
}

int32_t Library::rtm_stop_record() {
    log_write(kLogInfo, nullptr, "%s()", "rova_rtm_stop_record");
    PopupManager* manager = manager_.load();
    if (!manager) return ROVA_NOT_INITIALISED;
    return manager->rtm_stop_record();
}

}  // namespace tarvel
