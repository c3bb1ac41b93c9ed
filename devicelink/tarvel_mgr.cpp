#include "devicelink/tarvel_mgr.h"

#include "devicelink/tarvel_log.h"
#include "platform/base/clock.h"

using tarvel::kLogDetail;
using tarvel::log_write;

namespace {
// Lets the threads leave their waits before the decoders they use go.
constexpr int kClosePauseMs = 1000;
}  // namespace

PopupManager::PopupManager(tarvel::HostLink& link) : _link(link) {}

PopupManager::~PopupManager() {
    close();
}

int PopupManager::open() {
    log_write(kLogDetail, nullptr, "%s()", "PopupManager::open");
    _voice.open();  // once: while open a second call starts no second play thread
    return 0;
}

void PopupManager::close() {
    // One close at a time. A close from inside a callback while another runs returns at once:
    // the running one may be joining this very thread.
    std::unique_lock<std::mutex> closing(_close_lock, std::defer_lock);
    if (tarvel::in_delivery()) {
        if (!closing.try_lock()) return;
    } else {
        closing.lock();
    }
    log_write(kLogDetail, nullptr, "%s++", "PopupManager::close");
    _voice.halt();  // running cleared, sound device stopped and closed
    popup_close();
    _voice.wake_player();
    {
        std::lock_guard<CriticalSection> guard(_rtm_lock);
        for (auto& entry : _clients) entry.second->close();
    }
    plat::sleep_ms(kClosePauseMs);
    // Outside _rtm_lock: a thread finishing its loop may still need it.
    join_threads();
    _voice.join_player();
    _voice.release();  // decoders freed, a running recording finished
    log_write(kLogDetail, nullptr, "%s--", "PopupManager::close");
}

void PopupManager::handle_recv_from(RTMClient* client, int channel, int codec_type, const uint8_t* payload,
                                    uint32_t size) {
    if (client != _monitored_client.load() || channel != _current_channel.load()) return;
    _voice.handle_payload(codec_type, payload, size);
}

int PopupManager::rtm_record_file(const char* path) { return _voice.record_file(path); }

int PopupManager::rtm_stop_record() { return _voice.stop_record(); }

void PopupManager::start_thread(std::function<void()> body) {
    std::lock_guard<std::mutex> guard(_threads_lock);
    _threads.emplace_back(std::move(body));
}

size_t PopupManager::thread_count() {
    std::lock_guard<std::mutex> guard(_threads_lock);
    return _threads.size();
}

void PopupManager::join_threads() {
    std::vector<plat::Thread> joining;
    {
        std::lock_guard<std::mutex> guard(_threads_lock);
        // A thread closing the manager from inside a callback can't wait for itself; it stays
        // listed and is joined by a later close (the one at unload at the latest).
        for (auto it = _threads.begin(); it != _threads.end();) {
            if (it->is_current()) {
                ++it;
            } else {
                joining.push_back(std::move(*it));
                it = _threads.erase(it);
            }
        }
    }
    for (plat::Thread& thread : joining) thread.join();
}
