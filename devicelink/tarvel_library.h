// The library-wide state (host link, the one manager) and the work of the exported functions.
// The exported C functions forward to the process's one Library; tests make their own.
#pragma once

#include "devicelink/tarvel_api.h"
#include "devicelink/tarvel_dispatch.h"
#include "devicelink/tarvel_mgr.h"

#include <atomic>
#include <cstdint>

namespace tarvel {

class Library {
  public:
    enum class Manager { kCreate, kNone };  // kNone: as when the manager could not be made

    // What the process does when the library is loaded: log started, banner, manager made.
    explicit Library(Manager manager = Manager::kCreate);
    // What it does at unload: stop flag set, manager closed (threads joined) and destroyed.
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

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
    int32_t rtm_record_file(const char* path);
    int32_t rtm_stop_record();

  private:
    HostLink link_;
    std::atomic<PopupManager*> manager_{nullptr};
};

// Longest texts the library keeps in its fixed fields (zero not counted).
constexpr size_t kMaxGroupText = 127;
constexpr size_t kMaxHostText = 1023;

}  // namespace tarvel
