#include "voice_streamer.h"

extern "C" {
#include <bcg729/encoder.h>
}
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace voicesim {

std::vector<int16_t> tone(size_t samples, double hz, double amplitude) {
    std::vector<int16_t> out(samples);
    for (size_t i = 0; i < samples; ++i)
        out[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / 8000.0)));
    return out;
}

double tone_power(const int16_t* samples, size_t n, double hz) {
    const double coeff = 2 * std::cos(2 * M_PI * hz / 8000.0);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < n; ++i) {
        double s = samples[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return (s1 * s1 + s2 * s2 - coeff * s1 * s2) / (static_cast<double>(n) * n);
}

bool has_tone(const int16_t* samples, size_t n, double hz) {
    const double p = tone_power(samples, n, hz);
    if (p < 100.0) return false;
    for (double other : {hz * 0.5, hz * 1.37, hz * 1.9, hz * 2.6})
        if (tone_power(samples, n, other) * 20 > p) return false;
    return true;
}

G729Encoder::G729Encoder() : state_(initBcg729EncoderChannel(0)) {
    if (!state_) throw std::runtime_error("G.729 encoder");
}
G729Encoder::~G729Encoder() {
    closeBcg729EncoderChannel(state_);
}

std::vector<uint8_t> G729Encoder::encode(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    for (size_t at = 0; at + 80 <= samples.size(); at += 80) {
        uint8_t frame[10];
        uint8_t len = 0;
        bcg729Encoder(state_, samples.data() + at, frame, &len);
        if (len != 10) throw std::runtime_error("G.729 frame length");
        out.insert(out.end(), frame, frame + 10);
    }
    return out;
}

Mp3Encoder::Mp3Encoder() : state_(lame_init()) {
    if (!state_) throw std::runtime_error("MP3 encoder");
    lame_set_in_samplerate(state_, 8000);
    lame_set_out_samplerate(state_, 8000);
    lame_set_num_channels(state_, 1);
    lame_set_mode(state_, MONO);
    lame_set_brate(state_, 8);
    lame_set_VBR(state_, vbr_off);
    lame_set_bWriteVbrTag(state_, 0);
    lame_set_write_id3tag_automatic(state_, 0);
    if (lame_init_params(state_) < 0) throw std::runtime_error("MP3 encoder parameters");
}
Mp3Encoder::~Mp3Encoder() {
    lame_close(state_);
}

std::vector<uint8_t> Mp3Encoder::encode(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out(samples.size() * 5 / 4 + 7200);
    std::vector<short> pcm(samples.begin(), samples.end());
    int n = lame_encode_buffer(state_, pcm.data(), nullptr, static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    if (n < 0) throw std::runtime_error("MP3 encode");
    out.resize(n);
    return out;
}

std::vector<uint8_t> Mp3Encoder::flush() {
    std::vector<uint8_t> out(7200);
    int n = lame_encode_flush(state_, out.data(), static_cast<int>(out.size()));
    if (n < 0) throw std::runtime_error("MP3 flush");
    out.resize(n);
    return out;
}

std::vector<uint8_t> pcm_bytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out(samples.size() * 2);
    memcpy(out.data(), samples.data(), out.size());
    return out;
}

std::vector<std::vector<uint8_t>> payloads(const std::vector<uint8_t>& stream, size_t size) {
    std::vector<std::vector<uint8_t>> out;
    for (size_t at = 0; at < stream.size(); at += size)
        out.emplace_back(stream.begin() + at, stream.begin() + std::min(stream.size(), at + size));
    return out;
}

VoiceStream g729_stream(const std::vector<int16_t>& samples, size_t units_per_payload) {
    G729Encoder enc;
    return {kG729A, payloads(enc.encode(samples), 20 * units_per_payload)};
}

VoiceStream mp3_stream(const std::vector<int16_t>& samples, size_t frames_per_payload) {
    Mp3Encoder enc;
    auto bytes = enc.encode(samples);
    auto tail = enc.flush();
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return {kMp3, payloads(bytes, 72 * frames_per_payload)};
}

VoiceStream pcm_stream(const std::vector<int16_t>& samples, size_t blocks_per_payload) {
    return {kPcm, payloads(pcm_bytes(samples), 320 * blocks_per_payload)};
}

}  // namespace voicesim
