// The manager's monitor control: one client per connected box, and the one box and
// channel being heard.
#include "devicelink/tarvel_api.h"
#include "devicelink/tarvel_log.h"
#include "devicelink/tarvel_mgr.h"

#include <cstring>
#include <mutex>

using tarvel::log_write;
using tarvel::text_or;

int PopupManager::rtm_connect(const char* host, const char* username, const char* password) {
    log_write(5, nullptr, "%s( %s )", "PopupManager::rtm_connect", host ? host : "");
    if (!host) return ROVA_BAD_ARGUMENT;
    std::lock_guard<plat::RecursiveLock> g(_rtm_lock);
    auto it = _clients.find(host);
    if (it != _clients.end()) {
        log_write(5, nullptr, "%s( %s ) %s had exist, modify username & password",
                  "PopupManager::rtm_connect", host, it->second->get_host());
        it->second->set_user_pass(username, password);
        return 0;
    }
    RefPtr<RTMClient> client = RefPtr<RTMClient>::share(new RTMClient(this));
    client->open(host, username, password);
    _clients.emplace(host, client);
    RTMClient* for_thread = RefPtr<RTMClient>::share(client.get()).release();
    start_thread([for_thread] { RTMClient::rtm_thread_proc(for_thread); });
    return 0;
}

int PopupManager::rtm_disconn(const char* host) {
    log_write(5, nullptr, "%s( %s )++", "PopupManager::rtm_disconn", host ? host : "");
    if (host) {
        std::lock_guard<plat::RecursiveLock> g(_rtm_lock);
        auto it = _clients.find(host);
        if (it != _clients.end()) {
            it->second->close();
            _clients.erase(it);
        }
    }
    log_write(5, nullptr, "%s( %s )--", "PopupManager::rtm_disconn", host ? host : "");
    return 0;
}

int PopupManager::rtm_monitor_start(const char* host, int channel) {
    log_write(5, nullptr, "%s( %s, %d )", "PopupManager::rtm_monitor_start", host ? host : "", channel);
    std::lock_guard<plat::RecursiveLock> g(_rtm_lock);
    if (!host || !*host || channel < 0) return -6;
    auto it = _clients.find(host);
    if (it == _clients.end()) {
        log_write(1, nullptr, "%s( %s, %d ) but host not find", "PopupManager::rtm_monitor_start", host,
                  channel);
        _current_host[0] = 0;
        _current_channel = -1;
        return -7;
    }
    RTMClient* client = it->second.get();
    if (channel >= client->get_channel_number()) {
        _current_host[0] = 0;
        _current_channel = -1;
        return -8;
    }
    for (auto& [key, other] : _clients) other->set_monitor_channel(-1);
    std::strncpy(_current_host, host, sizeof _current_host - 1);
    _current_channel = channel;
    _monitored_client = client;
    client->set_monitor_channel(channel);
    return 0;
}

int PopupManager::rtm_monitor_stop() {
    log_write(5, nullptr, "%s()", "PopupManager::rtm_monitor_stop");
    _voice.stop_playback();
    std::lock_guard<plat::RecursiveLock> g(_rtm_lock);
    _current_host[0] = 0;
    _current_channel = -1;
    for (auto& [key, client] : _clients) client->set_monitor_channel(-1);
    return 0;
}

int PopupManager::rtm_get_current_monitor(const char** host, int* channel) {
    if (host) *host = _current_host;
    if (channel) *channel = _current_channel;
    return 0;
}

int PopupManager::rtm_get_channel_number(const char* host) {
    log_write(5, nullptr, "%s( %s )", "PopupManager::rtm_get_channel_number", host ? host : "");
    if (!host) return -6;
    std::lock_guard<plat::RecursiveLock> g(_rtm_lock);
    auto it = _clients.find(host);
    return it == _clients.end() ? -7 : it->second->get_channel_number();
}
