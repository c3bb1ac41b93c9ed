#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "devicelink/tarvel_log.h"
#include "platform/sound/pcm_output.h"

namespace Sound {

// Text of a wave output result code.
std::string mmsys_error_text(int code);

// The library's wave output: a ring of 257 block headers (at most 256 handed to the output
// and not yet reported done) over the sound layer. One lock guards the ring and the state;
// completions arrive on the output's feeder thread. Headers are tagged with the ring
// generation, so a late completion from before a stop or close is recognised and ignored.
class CSoundDevice {
  public:
    static constexpr int kHeaders = 257;
    static constexpr size_t kBlockBytes = 320;

    CSoundDevice();
    virtual ~CSoundDevice();
    CSoundDevice(const CSoundDevice&) = delete;
    CSoundDevice& operator=(const CSoundDevice&) = delete;

    // Opens the output device named by the library's setting.
    bool open();
    bool open(const std::string& device_name);
    // Hands one 320-byte block to the output: true when it was offered (also when the output
    // refused it, which is logged and not counted), false when the block was not taken.
    bool play(const void* block);
    // Drops everything queued; whether the device is open.
    bool play_stop();
    void close();
    bool is_open() const;

    // Completion of the header with this tag.
    void OnWaveOutCallBack(uint32_t header_tag);

    // Headers handed out and not yet done.
    int queued() const;

  private:
    bool full_locked() const;
    uint32_t tag_locked(int index) const { return generation_ << 16 | static_cast<uint32_t>(index); }

    mutable std::mutex lock_;
    plat::PcmOutput output_;
    bool open_ = false;
    int read_ = 0;
    int write_ = 0;
    uint32_t generation_ = 0;
    // Without a sound card every block is refused, 50 times a second.
    tarvel::RepeatedLine busy_line_;
};

}  // namespace Sound
