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

void PopupManager::handle_recv_from(RTMClient*, int, int, const uint8_t*, uint32_t) {}

int PopupManager::rtm_record_file(const char*) {
    return ROVA_OK;
}

int PopupManager::rtm_stop_record() {
    return ROVA_OK;
}

void PopupManager::free_decoders() {}

void PopupManager::OnPlayVoiceThreadProc() {
    log_write(kLogDetail, nullptr, "%s++", "PopupManager::OnPlayVoiceThreadProc");
    while (_running) {
        if (!_play_event.wait(-1)) break;
        _play_event.reset();
        if (!_running) break;
    }
    // With several play threads (rova_open called more than once), one thread's reset can
    // swallow the close's wake-up meant for another: pass it on, since close() joins them all.
    if (!_running) _play_event.set();
    log_write(kLogDetail, nullptr, "%s--", "PopupManager::OnPlayVoiceThreadProc");
}
