#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "devicelink/sound_device.h"
#include "devicelink/voice_decoder.h"
#include "devicelink/voice_fifo.h"
#include "devicelink/wav_recorder.h"
#include "platform/base/threads.h"

// The monitored channel's voice from intake to the sound card: the packet FIFO filled by the
// monitor client's thread, the play thread that decodes into the PCM FIFO, records and
// plays, the sound device and the recording. Owned by the manager.
class VoicePath {
  public:
    // More queued blocks than this before playback starts (620 ms of voice).
    static constexpr int kStartBlocks = 30;

    VoicePath();
    ~VoicePath();
    VoicePath(const VoicePath&) = delete;
    VoicePath& operator=(const VoicePath&) = delete;

    // Opens the sound device and starts the play thread. While open it does nothing more.
    int open();
    // Stops playback, closes the device, wakes and joins the play thread.
    void stop() {
        halt();
        wake_player();
        join_player();
    }
    // The steps of stop() one by one, for a close that does other work between them.
    void halt();         // running cleared, playback stopped, device closed
    void wake_player();  // the play thread wakes and ends
    void join_player();
    // Frees the decoders (nothing is decoded afterwards) and finishes a running recording.
    void release();
    void close() {
        stop();
        release();
    }
    // Empties the device's queue (monitoring stopped).
    void stop_playback() { _sound_device.play_stop(); }

    // Queues one payload of the monitored channel for the play thread.
    void handle_payload(int codec_type, const uint8_t* payload, uint32_t size);

    int record_file(const char* path) { return _recorder.start(path); }
    int stop_record() { return _recorder.stop(); }

    int codec_type() const { return _codec_type.load(); }
    bool playing() const { return _playing.load(); }
    bool running() const { return _running.load(); }
    Sound::CSoundDevice& sound_device() { return _sound_device; }
    // Blocks decoded and blocks handed to the sound device so far.
    int blocks_decoded() const { return _blocks_decoded.load(); }
    int blocks_played() const { return _blocks_played.load(); }
    // Payloads waiting in the packet FIFO.
    int queued_payloads() const;

  private:
    class FifoSink;
    void OnPlayVoiceThreadProc();
    void drain_packets();
    void play_blocks();

    Sound::CSoundDevice _sound_device;
    PacketFifo _packet_fifo;
    PcmFifo _pcm_fifo;
    mutable plat::RecursiveLock _voice_lock;  // the packet FIFO: slots and both indices
    VoiceDecoder _decoder;
    WavRecorder _recorder;
    plat::Event _play_event{true, false};
    std::atomic<bool> _running{false};
    std::atomic<bool> _playing{false};
    std::atomic<int> _codec_type{kCodecNone};
    std::atomic<int> _blocks_decoded{0};
    std::atomic<int> _blocks_played{0};
    std::unique_ptr<plat::Thread> _play_thread;
    uint8_t _payload[PacketSlot::kCapacity];  // the play thread's copy of one payload
};
