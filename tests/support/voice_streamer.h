#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct bcg729EncoderChannelContextStruct_struct;
struct lame_global_struct;

// The box side of the voice path: encodes test sound the way the boxes do and cuts it into
// the payloads of voice datagrams.
namespace voicesim {

constexpr uint16_t kG729A = 3, kPcm = 16, kMp3 = 38;

// A sine tone of 16-bit samples at 8000 Hz.
std::vector<int16_t> tone(size_t samples, double hz, double amplitude);
// Power of one frequency in the samples (Goertzel), normalised by the sample count.
double tone_power(const int16_t* samples, size_t n, double hz);
// The tone in the samples counts as present when it stands well above a few others.
bool has_tone(const int16_t* samples, size_t n, double hz);

// 10 bytes per 80 samples.
class G729Encoder {
  public:
    G729Encoder();
    ~G729Encoder();
    G729Encoder(const G729Encoder&) = delete;
    G729Encoder& operator=(const G729Encoder&) = delete;
    std::vector<uint8_t> encode(const std::vector<int16_t>& samples);  // whole frames only

  private:
    bcg729EncoderChannelContextStruct_struct* state_;
};

// 72-byte frames of 576 samples (8 kbit/s, 8000 Hz, mono).
class Mp3Encoder {
  public:
    Mp3Encoder();
    ~Mp3Encoder();
    Mp3Encoder(const Mp3Encoder&) = delete;
    Mp3Encoder& operator=(const Mp3Encoder&) = delete;
    std::vector<uint8_t> encode(const std::vector<int16_t>& samples);
    std::vector<uint8_t> flush();

  private:
    lame_global_struct* state_;
};

std::vector<uint8_t> pcm_bytes(const std::vector<int16_t>& samples);

// Cuts an encoded stream into payloads of at most `size` bytes.
std::vector<std::vector<uint8_t>> payloads(const std::vector<uint8_t>& stream, size_t size);

// Voice of one channel as a box streams it: the codec type and the datagram payloads.
struct VoiceStream {
    uint16_t codec;
    std::vector<std::vector<uint8_t>> payloads;
};
// 10 units (200 bytes, 200 ms) per datagram for G.729A; 5 frames (360 bytes) for MP3,
// flushed at the end; 1 block per datagram for PCM.
VoiceStream g729_stream(const std::vector<int16_t>& samples, size_t units_per_payload = 10);
VoiceStream mp3_stream(const std::vector<int16_t>& samples, size_t frames_per_payload = 5);
VoiceStream pcm_stream(const std::vector<int16_t>& samples, size_t blocks_per_payload = 1);

}  // namespace voicesim
