// Delivery of box messages and the library's own events to the host callback.
#pragma once

#include "devicelink/tarvel_api.h"

#include <json/json.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tarvel {

// What the library's threads share with the host side: the callback, the stop flag and the
// count of deliveries under way. One per process in the library; tests make their own.
class HostLink {
  public:
    std::atomic<rova_event_callback> callback{nullptr};
    // Set by rova_close and at unload, never cleared: every receive loop ends when it is 1.
    std::atomic<int> stop_flag{0};

    bool stopping() const { return stop_flag.load() != 0; }

    // Returns once no delivery is under way; at once when called from inside one (rova_close
    // called from a callback can't wait for itself, nor for another callback that may be waiting
    // for it).
    void wait_for_deliveries();

    // Used by the dispatcher around each delivery.
    void begin_delivery();
    void end_delivery();

  private:
    std::mutex lock_;
    std::condition_variable idle_;
    int in_flight_ = 0;
};

// True on a thread that is inside the host callback.
bool in_delivery();

// The dispatcher: binds `message` as this thread's current message and calls the host with
// (host, sender text, kind, word). `sender_addr` is an IPv4 address in network byte order, or
// null when the event has no sender. Answers 0, or -1 when the callback threw; the receive
// loops ignore the answer.
int callback(HostLink& link, const uint32_t* sender_addr, const char* host, const char* kind,
             const char* word, const Json::Value* message);

}  // namespace tarvel
