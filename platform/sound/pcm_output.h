#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/wave_result.h"

namespace plat {

// Where the sound layer's own lines and the sound system's error messages go
// (level 1 error, 2 warning, 4 information, 5 detail). Unset: they are dropped, never printed.
using SoundLogHook = void (*)(int level, const char* text);
void set_sound_log_hook(SoundLogHook hook);

// Playback of 16-bit mono PCM at 8000 Hz on a named output device.
// Blocks are copied into a queue of fixed size at write(); a feeder thread owned by the
// object hands them to the device one by one and reports each block, by its cookie, as
// done once the device has taken it. Only the feeder touches the device handle; close()
// joins it. The done handler runs on the feeder thread without any lock of this object.
class PcmOutput {
  public:
    using DoneHandler = std::function<void(uint32_t cookie)>;

    PcmOutput();
    ~PcmOutput();
    PcmOutput(const PcmOutput&) = delete;
    PcmOutput& operator=(const PcmOutput&) = delete;

    // Opens the device for blocks of block_bytes (an even count) and starts the feeder.
    // MMSYSERR_NOERROR, MMSYSERR_BADDEVICEID (no such device), MMSYSERR_ALLOCATED (busy),
    // WAVERR_BADFORMAT (format refused), MMSYSERR_INVALPARAM, MMSYSERR_ERROR (already open).
    int open(const std::string& device, DoneHandler on_done, size_t block_bytes = 320,
             size_t queue_blocks = 256);
    // Queues one block; MMSYSERR_INVALHANDLE when closed, MMSYSERR_INVALPARAM when the size
    // is not block_bytes, WAVERR_STILLPLAYING when the queue is full.
    int write(uint32_t cookie, const void* data, size_t bytes);
    // Drops every queued block (no done report for them) and silences the device at once.
    int reset();
    // Stops and joins the feeder and closes the device. Nothing is reported afterwards.
    void close();
    bool is_open() const;

  private:
    struct Impl;
    void feed();
    bool stop_requested() const;

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::unique_ptr<Impl> impl_;
    std::thread feeder_;
};

}  // namespace plat
