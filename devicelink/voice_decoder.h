#pragma once

#include <lame/lame.h>

#include <cstddef>
#include <cstdint>

#include "devicelink/level_stage.h"
#include "devicelink/preproc_filter.h"
#include "devicelink/voice_fifo.h"

struct bcg729DecoderChannelContextStruct_struct;

// Codec types of the voice datagram header.
enum VoiceCodec : int { kCodecG729A = 3, kCodecPcm = 16, kCodecMp3 = 38, kCodecNone = 50 };

// Receives decoded 20 ms blocks: the decoder fills the block next_block() hands out, then
// calls block_done().
class BlockSink {
  public:
    virtual int16_t* next_block() = 0;
    virtual void block_done() = 0;

  protected:
    ~BlockSink() = default;
};

// Turns payloads of the three codecs into blocks of 160 samples at 8000 Hz. G.729A and PCM
// go through the high-pass filter and the level stage; MP3 output is cut into blocks as is.
// Used by one thread at a time.
class VoiceDecoder {
  public:
    static constexpr size_t kG729Unit = 20;  // two 10-byte frames
    static constexpr size_t kPcmUnit = 320;  // 160 samples
    static constexpr size_t kMp3Frame = 72;  // one 8 kbit/s frame at 8000 Hz, mono

    VoiceDecoder();
    ~VoiceDecoder();
    VoiceDecoder(const VoiceDecoder&) = delete;
    VoiceDecoder& operator=(const VoiceDecoder&) = delete;

    // Frees the decoder states; afterwards nothing is decoded any more.
    void free();
    bool ready() const { return !freed_; }

    // Decodes the payload's whole units by its codec; a trailing part of a G.729A or PCM unit
    // is dropped, an MP3 remainder goes to the decoder with its true length (it keeps it for
    // the next frame). Returns the number of blocks handed to the sink.
    int decode_payload(int codec, const uint8_t* payload, size_t length, BlockSink& sink);

    int decode_g729_unit(const uint8_t* unit, int16_t* block);
    int decode_pcm_unit(const uint8_t* unit, int16_t* block);
    int decode_mp3_frame(const uint8_t* frame, size_t length);

    PcmRing& pcm_ring() { return pcm_ring_; }
    const AgcState& agc() const { return agc_; }

  private:
    void level(int16_t* block);

    HighPassFilter hpf_;
    AgcState agc_;
    bcg729DecoderChannelContextStruct_struct* g729_decoder_ = nullptr;
    hip_t mp3_decoder_ = nullptr;
    mp3data_struct mp3data_{};
    PcmRing pcm_ring_;
    bool freed_ = false;
    short left_[1152] = {};
    short right_[1152] = {};
};
