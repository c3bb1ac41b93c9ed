#include "devicelink/voice_path.h"

#include <cstring>
#include <mutex>

#include "devicelink/tarvel_log.h"

using tarvel::kLogDetail;
using tarvel::kLogError;
using tarvel::log_write;

VoicePath::VoicePath() {
    _packet_fifo.init();
    _pcm_fifo.init();
}

VoicePath::~VoicePath() {
    close();
}

int VoicePath::open() {
    if (_play_thread) return 0;  // a second play thread would race the first
    _sound_device.open();        // without a device blocks are refused and still recorded
    _playing = false;
    _running = true;
    _play_thread = std::make_unique<plat::Thread>([this] { OnPlayVoiceThreadProc(); });
    return 0;
}

void VoicePath::halt() {
    _running = false;
    _sound_device.play_stop();
    _sound_device.close();
}

void VoicePath::wake_player() {
    _play_event.set();
}

void VoicePath::join_player() {
    if (_play_thread) {
        _play_thread->join();
        _play_thread.reset();
    }
}

void VoicePath::release() {
    _decoder.free();
    _recorder.stop();
}

void VoicePath::handle_payload(int codec_type, const uint8_t* payload, uint32_t size) {
    // Kept for what it reports; each queued payload carries its own codec.
    _codec_type = codec_type;
    std::lock_guard guard(_voice_lock);
    if (!_packet_fifo.full() && size <= PacketSlot::kCapacity) {
        PacketSlot& slot = _packet_fifo.write_slot();
        if (size) memcpy(slot.bytes, payload, size);
        slot.length = static_cast<int32_t>(size);
        slot.codec = codec_type;
        _packet_fifo.push();
        _play_event.set();
    } else if (size > PacketSlot::kCapacity) {
        log_write(kLogError, nullptr, "%s() voice size %d too big than %d", "PopupManager::handle_recv_from",
                  static_cast<int>(size), static_cast<int>(PacketSlot::kCapacity));
    } else {
        log_write(kLogError, nullptr, "%s() but fifo is full!", "PopupManager::handle_recv_from");
    }
}

int VoicePath::queued_payloads() const {
    std::lock_guard guard(_voice_lock);
    return _packet_fifo.count();
}

// Decoded blocks go into the PCM FIFO's write slot, to the recording, then are queued.
class VoicePath::FifoSink : public BlockSink {
  public:
    explicit FifoSink(VoicePath& path) : path_(path) {}
    int16_t* next_block() override { return path_._pcm_fifo.write_slot().samples; }
    void block_done() override {
        PcmSlot& slot = path_._pcm_fifo.write_slot();
        slot.length = PcmSlot::kCapacity;
        path_._recorder.append(slot.samples, PcmSlot::kCapacity);
        path_._pcm_fifo.push();  // full: the block is lost to playback, not to the recording
        ++path_._blocks_decoded;
    }

  private:
    VoicePath& path_;
};

void VoicePath::drain_packets() {
    FifoSink sink(*this);
    for (;;) {
        int codec, length;
        {
            std::lock_guard guard(_voice_lock);
            if (_packet_fifo.empty() || !_running) return;
            PacketSlot& slot = _packet_fifo.read_slot();
            length = slot.length;
            codec = slot.codec;
            if (length) memcpy(_payload, slot.bytes, length);
            _packet_fifo.pop();
        }
        _decoder.decode_payload(codec, _payload, static_cast<size_t>(length), sink);
    }
}

void VoicePath::play_blocks() {
    while (!_pcm_fifo.empty() && _running) {
        _sound_device.play(_pcm_fifo.read_slot().samples);
        _pcm_fifo.pop();
        ++_blocks_played;
    }
}

void VoicePath::OnPlayVoiceThreadProc() {
    log_write(kLogDetail, nullptr, "%s++", "PopupManager::OnPlayVoiceThreadProc");
    try {
        while (_running) {
            if (!_play_event.wait(-1)) break;
            _play_event.reset();
            if (!_running) break;
            drain_packets();
            if (!_playing && _pcm_fifo.count() > kStartBlocks) _playing = true;
            if (_playing) play_blocks();
        }
    } catch (...) {
        log_write(kLogError, nullptr, "%s( ) exception with %d@%s", "PopupManager::OnPlayVoiceThreadProc",
                  __LINE__, "tarvel_mgr");
    }
    log_write(kLogDetail, nullptr, "%s--", "PopupManager::OnPlayVoiceThreadProc");
}
