// A voice datagram as the monitor client classifies it, its payload decoded by the codec its
// header names (G.729A, linear PCM, MP3) into blocks, as the voice path does.
#include <cstdint>
#include <cstring>
#include <vector>

#include "devicelink/rtm_protocol.h"
#include "devicelink/voice_decoder.h"
#include "fuzz_support.h"

namespace {

class CountingSink : public BlockSink {
  public:
    int16_t* next_block() override { return block_; }
    void block_done() override { ++blocks; }
    int blocks = 0;

  private:
    int16_t block_[160] = {};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchRoot();
    // One decoder for the whole run, as a monitored line keeps its decoder from packet to
    // packet; its state carries over.
    static VoiceDecoder* decoder = new VoiceDecoder;
    std::vector<uint8_t> datagram(data, data + size);
    if (tarvel::rtm_classify(datagram.data(), datagram.size()) != tarvel::rtm_datagram::voice) return 0;
    const tarvel::rtm_voice voice = tarvel::rtm_voice_of(datagram.data(), datagram.size());
    if (voice.size > 1600) return 0;  // refused by the intake before any decoder sees it
    CountingSink sink;
    decoder->decode_payload(voice.codec_type, voice.payload, voice.size, sink);
    return 0;
}
