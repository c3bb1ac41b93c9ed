#include "devicelink/voice_decoder.h"

extern "C" {
#include <bcg729/decoder.h>
}

#include <cstdarg>
#include <cstring>

namespace {
// The MP3 decoder reports its complaints through these; they must not reach the host's
// terminal, and a damaged frame is already handled by its result.
void quiet_report(const char*, va_list) {}
}  // namespace

VoiceDecoder::VoiceDecoder() {
    hpf_.reset();
    agc_.init();
    pcm_ring_.init();
    g729_decoder_ = initBcg729DecoderChannel();
    // What the boxes send: 8 kbit/s single-channel frames of 576 samples at 8000 Hz.
    mp3data_ = {1, 1, 8000, 8, 3, 0, 576, 0, 0, 0};
    mp3_decoder_ = hip_decode_init();
    if (mp3_decoder_) {
        hip_set_errorf(mp3_decoder_, quiet_report);
        hip_set_debugf(mp3_decoder_, quiet_report);
        hip_set_msgf(mp3_decoder_, quiet_report);
    }
}

VoiceDecoder::~VoiceDecoder() {
    free();
}

void VoiceDecoder::free() {
    freed_ = true;
    if (g729_decoder_) closeBcg729DecoderChannel(g729_decoder_);
    g729_decoder_ = nullptr;
    if (mp3_decoder_) hip_decode_exit(mp3_decoder_);
    mp3_decoder_ = nullptr;
}

void VoiceDecoder::level(int16_t* block) {
    filter_and_level(hpf_, agc_, block, PcmSlot::kSamples);
}

int VoiceDecoder::decode_g729_unit(const uint8_t* unit, int16_t* block) {
    if (!g729_decoder_) return -1;
    bcg729Decoder(g729_decoder_, unit, 10, 0, 0, 0, block);
    bcg729Decoder(g729_decoder_, unit + 10, 10, 0, 0, 0, block + 80);
    level(block);
    return 0;
}

int VoiceDecoder::decode_pcm_unit(const uint8_t* unit, int16_t* block) {
    if (freed_) return -1;
    memcpy(block, unit, kPcmUnit);  // little-endian samples, as this host holds them
    level(block);
    return 0;
}

int VoiceDecoder::decode_mp3_frame(const uint8_t* frame, size_t length) {
    if (!mp3_decoder_) return -1;
    // The decoder does not write its input; its interface just isn't const.
    auto* in = const_cast<unsigned char*>(frame);
    int n = hip_decode1_headers(mp3_decoder_, in, length, left_, right_, &mp3data_);
    while (n > 0) {
        pcm_ring_.write(left_, n * 2);
        n = hip_decode1_headers(mp3_decoder_, in, 0, left_, right_, &mp3data_);
    }
    return 0;
}

int VoiceDecoder::decode_payload(int codec, const uint8_t* payload, size_t length, BlockSink& sink) {
    if (freed_) return 0;
    int blocks = 0;
    switch (codec) {
        case kCodecG729A:
        case kCodecPcm: {
            if (codec == kCodecG729A && !g729_decoder_) break;
            const size_t unit = codec == kCodecG729A ? kG729Unit : kPcmUnit;
            for (size_t at = 0; at + unit <= length; at += unit) {
                int16_t* block = sink.next_block();
                if (codec == kCodecG729A)
                    decode_g729_unit(payload + at, block);
                else
                    decode_pcm_unit(payload + at, block);
                sink.block_done();
                ++blocks;
            }
            break;
        }
        case kCodecMp3:
            for (size_t at = 0; at < length; at += kMp3Frame) {
                size_t n = length - at < kMp3Frame ? length - at : kMp3Frame;
                decode_mp3_frame(payload + at, n);
                while (pcm_ring_.count() >= static_cast<int>(PcmSlot::kCapacity)) {
                    pcm_ring_.read(sink.next_block(), PcmSlot::kCapacity);
                    sink.block_done();
                    ++blocks;
                }
            }
            break;
        default:
            break;  // no decoder for it (also the value before any voice): discarded
    }
    return blocks;
}
