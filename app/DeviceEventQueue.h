#pragma once
// The device events waiting for the UI thread, bounded by memory. Below the bound every event
// waits in arrival order. At the bound, what only shows a state gives way: an alive of a box
// replaces the box's alive still waiting, a line event replaces the line's waiting event whose
// cells it writes over, and an event no handler takes is dropped. Call reports are never merged
// or dropped: each is a record row. Going over the bound and back under it are logged.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/DeviceMessage.h"

class DeviceEventQueue {
  public:
    static constexpr size_t kDefaultBoundBytes = 16u << 20;

    explicit DeviceEventQueue(size_t bound_bytes = kDefaultBoundBytes) : m_bound(bound_bytes) {}

    // Adds an event; true when the consumer has to be woken for it (it was told it had taken the
    // last one). Any thread.
    bool Push(DeviceMessage&& message);
    // The oldest event; none when empty, and then the next Push wakes the consumer again.
    std::optional<DeviceMessage> Pop();
    void Clear();

    size_t Size() const;
    // What the waiting events take, by the queue's own count.
    size_t Bytes() const;
    // The largest Bytes() since the last call.
    size_t TakePeakBytes();

    // The memory an event takes in the queue.
    static size_t BytesOf(const DeviceMessage& message);

  private:
    struct Slot {
        DeviceMessage message;
        size_t bytes = 0;
        bool live = true;
        std::string key;  // the box or line it shows the state of; empty for others
    };
    // The key an event is merged under; empty when it is never merged.
    static std::string MergeKey(const DeviceMessage& message);
    // Whether `newer` writes over everything `older` shows, so that `older` may go.
    static bool Supersedes(const DeviceMessage& newer, const DeviceMessage& older);
    void LogBound(bool over);

    mutable std::mutex m_lock;
    std::deque<Slot> m_slots;
    uint64_t m_popped = 0;  // slots taken from the front since the start: index = sequence - popped
    std::unordered_map<std::string, uint64_t> m_latest;  // merge key -> sequence of its waiting slot
    size_t m_count = 0;                                  // live slots
    size_t m_bytes = 0;
    size_t m_peak = 0;
    size_t m_bound;
    bool m_over = false;
    size_t m_merged = 0, m_dropped = 0;  // during the current period over the bound
    bool m_wakeSent = false;
};
