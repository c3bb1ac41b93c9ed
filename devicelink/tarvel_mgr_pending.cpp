// Manager operations whose parts of the library are still to come. Each answers what its
// caller is documented to get, without doing the work yet; the part that brings the work
// replaces its function here.
#include "devicelink/tarvel_api.h"
#include "devicelink/tarvel_log.h"
#include "devicelink/tarvel_mgr.h"

using tarvel::kLogDetail;
using tarvel::kLogError;
using tarvel::kLogInfo;
using tarvel::log_write;
using tarvel::text_or;

int PopupManager::popup_open(const char* group, int port) {
    log_write(kLogInfo, nullptr, "%s() %s:%d", "PopupManager::popup_open", text_or(group), port);
    return 0;
}

void PopupManager::popup_close() {}

int PopupManager::rtm_connect(const char* host, const char*, const char*) {
    log_write(kLogDetail, nullptr, "%s( %s )", "PopupManager::rtm_connect", text_or(host));
    return 0;
}

int PopupManager::rtm_disconn(const char* host) {
    log_write(kLogDetail, nullptr, "%s( %s )++", "PopupManager::rtm_disconn", text_or(host));
    log_write(kLogDetail, nullptr, "%s( %s )--", "PopupManager::rtm_disconn", text_or(host));
    return 0;
}

int PopupManager::rtm_monitor_start(const char* host, int channel) {
    log_write(kLogDetail, nullptr, "%s( %s, %d )", "PopupManager::rtm_monitor_start",
              text_or(host), channel);
    std::lock_guard<CriticalSection> guard(_rtm_lock);
    if (!host || !*host || channel < 0) return ROVA_BAD_ARGUMENT;
    // No client is ever made yet, so every host is unknown.
    log_write(kLogError, nullptr, "%s( %s, %d ) but host not find",
              "PopupManager::rtm_monitor_start", host, channel);
    _current_host[0] = '\0';
    _current_channel = -1;
    return ROVA_NO_CLIENT;
}

int PopupManager::rtm_monitor_stop() {
    log_write(kLogDetail, nullptr, "%s()", "PopupManager::rtm_monitor_stop");
    _voice.stop_playback();
    std::lock_guard<CriticalSection> guard(_rtm_lock);
    _current_host[0] = '\0';
    _current_channel = -1;
    return ROVA_OK;
}

int PopupManager::rtm_get_current_monitor(const char** host, int* channel) {
    if (host) *host = _current_host;
    if (channel) *channel = _current_channel;
    return ROVA_OK;
}

int PopupManager::rtm_get_channel_number(const char* host) {
    log_write(kLogDetail, nullptr, "%s( %s )", "PopupManager::rtm_get_channel_number",
              text_or(host));
    if (!host) return ROVA_BAD_ARGUMENT;
    return ROVA_NO_CLIENT;
}
