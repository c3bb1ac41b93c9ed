// TEMPORARY stand-in for the core's library state until the core lands (same names).
#pragma once

#include "devicelink/tarvel_api.h"
#include "devicelink/tarvel_dispatch.h"
#include "devicelink/tarvel_mgr.h"

#include <atomic>
#include <cstdint>

namespace tarvel {
class Library {
  public:
    Library();
    ~Library();
    HostLink& link() { return link_; }
    PopupManager* manager() { return manager_.load(); }
    int32_t open(rova_event_callback callback);
    void close();
    int32_t tarvel_open(const char* group, int32_t port);
    int32_t rtm_connect(const char* host, const char* username, const char* password);
    int32_t rtm_disconn(const char* host);
    int32_t rtm_monitor_start(const char* host, int32_t channel);
    int32_t rtm_monitor_stop();
    int32_t rtm_get_current_monitor(const char** host, int32_t* channel);
    int32_t rtm_get_channel_number(const char* host);

  private:
    HostLink link_;
    std::atomic<PopupManager*> manager_{nullptr};
};
}  // namespace tarvel
