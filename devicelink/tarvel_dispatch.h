// TEMPORARY stand-in for the core's dispatcher header until the core lands (same names).
#pragma once

#include "devicelink/tarvel_api.h"

#include <json/json.h>

#include <atomic>
#include <cstdint>

namespace tarvel {
class HostLink {
  public:
    std::atomic<rova_event_callback> callback{nullptr};
    std::atomic<int> stop_flag{0};
    bool stopping() const { return stop_flag.load() != 0; }
};
int callback(HostLink& link, const uint32_t* sender_addr, const char* host, const char* kind,
             const char* word, const Json::Value* message);
}  // namespace tarvel
