// The host side of the library for the network tests: a library state of its own (what the
// exported functions forward to), a callback that records every event with what the getters
// read during it, a fresh port, and the library's log lines written since the test began.
#pragma once

#include "devicelink/tarvel_library.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace nettest {

struct Event {
    bool has_host = false;
    std::string host, sender, kind, word;
    // Read through the getters during the callback; kMissing when the getter failed.
    static constexpr int32_t kMissing = INT32_MIN;
    int32_t msn = kMissing, channel = kMissing, channel_number = kMissing;
    std::string phone, reason;
    int32_t kind_rc = 0;     // result of reading "/message_kind" during the call
    size_t text_length = 0;  // bytes of "/data/text" when present
};

class Host {
  public:
    // A library opened with this host's callback, with short protocol intervals (wait 50 ms,
    // alive 250 ms, timeout 1 s) so that tests run fast.
    Host();
    ~Host();
    tarvel::Library& lib() { return lib_; }
    std::vector<Event> events() const;
    // Blocks until the predicate holds for the recorded events or the patience runs out.
    bool wait_until(const std::function<bool(const std::vector<Event>&)>& done) const;
    bool wait_count(size_t n) const;
    bool wait_word(const std::string& word, size_t times = 1) const;

  private:
    static int on_event(const char* host, const char* sender, const char* kind, const char* word);
    tarvel::Library lib_;
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::vector<Event> events_;
};

size_t count_word(const std::vector<Event>& events, const std::string& word);

// A UDP port that nothing on loopback uses right now.
uint16_t free_port();

// Lines of today's library log holding `fragment`, written since the last Host was made.
std::vector<std::string> log_lines(const std::string& fragment);

}  // namespace nettest
