#include "app/DeviceEventQueue.h"

#include "store/program_log.h"

namespace {

using Type = DeviceMessage::Type;

size_t HeapOf(const std::string& text) {
    // Texts within the string's own buffer take no memory of their own.
    return text.capacity() > 15 ? text.capacity() + 1 : 0;
}
size_t HeapOf(const std::optional<std::string>& text) {
    return text ? HeapOf(*text) : 0;
}

bool IsLineEvent(Type type) {
    switch (type) {
        case Type::kIncoming:
        case Type::kOutgoing:
        case Type::kAnswer:
        case Type::kHangup:
        case Type::kHanging:
        case Type::kIdle:
            return true;
        default:
            return false;
    }
}

// The cells of its line an event writes: name, number, area and state (bits 3, 4, 5, 6).
unsigned CellsOf(Type type) {
    switch (type) {
        case Type::kIncoming:
        case Type::kOutgoing:
            return 0x78;
        case Type::kHangup:
        case Type::kIdle:
            return 0x50;
        default:
            return 0x40;
    }
}

}  // namespace

size_t DeviceEventQueue::BytesOf(const DeviceMessage& m) {
    return sizeof(Slot) + HeapOf(m.host) + HeapOf(m.remote) + HeapOf(m.kind) + HeapOf(m.word) +
           HeapOf(m.from) + HeapOf(m.calling) + HeapOf(m.ext) + HeapOf(m.reason) + HeapOf(m.phone);
}

std::string DeviceEventQueue::MergeKey(const DeviceMessage& m) {
    if (m.type == Type::kAlive && m.from) return "alive\x1f" + *m.from;
    if (IsLineEvent(m.type) && m.host && m.channel)
        return "line\x1f" + *m.host + "\x1f" + std::to_string(*m.channel);
    return {};
}

bool DeviceEventQueue::Supersedes(const DeviceMessage& newer, const DeviceMessage& older) {
    // An alive without the channel count is not handled: it cannot stand for one that is.
    if (newer.type == Type::kAlive) return newer.channel_number || !older.channel_number;
    // The monitor events without a phone write nothing; an incoming without one must not go.
    if ((older.type == Type::kIncoming || older.type == Type::kOutgoing) && !older.phone) return true;
    if ((newer.type == Type::kIncoming || newer.type == Type::kOutgoing) && !newer.phone) return false;
    const unsigned n = CellsOf(newer.type), o = CellsOf(older.type);
    return (n & o) == o;
}

bool DeviceEventQueue::Push(DeviceMessage&& message) {
    std::lock_guard<std::mutex> guard(m_lock);
    const bool over = m_bytes >= m_bound;
    if (over && !m_over) LogBound(true);
    std::string key = MergeKey(message);
    if (over && message.type == Type::kOther) {
        ++m_dropped;  // no handler: only a relayout of the list, which any later event brings
    } else {
        if (over && !key.empty()) {
            const auto it = m_latest.find(key);
            if (it != m_latest.end()) {
                Slot& older = m_slots[it->second - m_popped];
                if (older.live && Supersedes(message, older.message)) {
                    older.live = false;
                    older.message = DeviceMessage();
                    m_bytes -= older.bytes;
                    --m_count;
                    ++m_merged;
                }
            }
        }
        const size_t bytes = BytesOf(message) + key.capacity();
        if (!key.empty()) m_latest[key] = m_popped + m_slots.size();
        m_slots.push_back(Slot{std::move(message), bytes, true, std::move(key)});
        ++m_count;
        m_bytes += bytes;
        if (m_bytes > m_peak) m_peak = m_bytes;
    }
    if (m_wakeSent) return false;
    m_wakeSent = true;
    return true;
}

std::optional<DeviceMessage> DeviceEventQueue::Pop() {
    std::lock_guard<std::mutex> guard(m_lock);
    while (!m_slots.empty()) {
        Slot slot = std::move(m_slots.front());
        m_slots.pop_front();
        const uint64_t sequence = m_popped++;
        if (!slot.key.empty()) {
            const auto it = m_latest.find(slot.key);
            if (it != m_latest.end() && it->second == sequence) m_latest.erase(it);
        }
        if (!slot.live) continue;
        --m_count;
        m_bytes -= slot.bytes;
        if (m_over && m_bytes < m_bound / 2) LogBound(false);
        return std::move(slot.message);
    }
    m_wakeSent = false;
    return std::nullopt;
}

void DeviceEventQueue::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_popped += m_slots.size();
    m_slots.clear();
    m_latest.clear();
    m_count = 0;
    m_bytes = 0;
    m_wakeSent = false;
}

size_t DeviceEventQueue::Size() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_count;
}

size_t DeviceEventQueue::Bytes() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bytes;
}

size_t DeviceEventQueue::TakePeakBytes() {
    std::lock_guard<std::mutex> guard(m_lock);
    const size_t peak = m_peak;
    m_peak = m_bytes;
    return peak;
}

void DeviceEventQueue::LogBound(bool over) {
    m_over = over;
    if (over) {
        m_merged = m_dropped = 0;
        WriteLog(
            "device events over %zu KiB: alive and line events merged by box and line, events without "
            "handler dropped, every call report kept (%zu waiting)\n",
            m_bound >> 10, m_count);
    } else {
        WriteLog("device events back under %zu KiB: %zu merged, %zu dropped (%zu waiting)\n", m_bound >> 10,
                 m_merged, m_dropped, m_count);
    }
}
