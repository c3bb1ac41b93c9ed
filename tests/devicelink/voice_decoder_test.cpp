#include "devicelink/voice_decoder.h"

#include <gtest/gtest.h>

extern "C" {
#include <bcg729/decoder.h>
}
#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "voice_streamer.h"

namespace {

// Collects every block the decoder emits.
class CollectSink : public BlockSink {
  public:
    int16_t* next_block() override {
        blocks.emplace_back(160, 0x7777);  // poison: a block the decoder forgot to fill shows
        return blocks.back().data();
    }
    void block_done() override { ++done; }
    std::vector<int16_t> samples() const {
        std::vector<int16_t> all;
        for (auto& b : blocks) all.insert(all.end(), b.begin(), b.end());
        return all;
    }
    std::vector<std::vector<int16_t>> blocks;
    int done = 0;
};

struct Decoded {
    int blocks;
    std::vector<int16_t> samples;
};

Decoded decode(VoiceDecoder& d, int codec, const std::vector<uint8_t>& payload) {
    CollectSink sink;
    // An exactly sized heap copy: any read past the payload is caught by the address checker.
    auto copy = std::make_unique<uint8_t[]>(payload.size() ? payload.size() : 1);
    std::copy(payload.begin(), payload.end(), copy.get());
    int n = d.decode_payload(codec, copy.get(), payload.size(), sink);
    EXPECT_EQ(n, sink.done);
    return {n, sink.samples()};
}

TEST(VoiceDecoder, WholeUnitsPerCodecAndTrailingPartsDropped) {
    voicesim::G729Encoder enc;
    auto g729 = enc.encode(voicesim::tone(16000, 500, 8000));  // 2000 bytes
    auto pcm = voicesim::pcm_bytes(voicesim::tone(8000, 500, 8000));
    struct Case {
        const char* what;
        int codec;
        std::vector<uint8_t> payload;
        int blocks;
    };
    const Case cases[] = {
        {"G.729A 40 bytes", 3, {g729.begin(), g729.begin() + 40}, 2},
        {"G.729A 45 bytes: partial unit dropped", 3, {g729.begin(), g729.begin() + 45}, 2},
        {"G.729A 19 bytes", 3, {g729.begin(), g729.begin() + 19}, 0},
        {"G.729A 1600 bytes", 3, {g729.begin(), g729.begin() + 1600}, 80},
        {"PCM 640 bytes", 16, {pcm.begin(), pcm.begin() + 640}, 2},
        {"PCM 1000 bytes", 16, {pcm.begin(), pcm.begin() + 1000}, 3},
        {"PCM 319 bytes", 16, {pcm.begin(), pcm.begin() + 319}, 0},
        {"empty payload", 3, {}, 0},
        {"unknown codec", 50, {pcm.begin(), pcm.begin() + 640}, 0},
        {"codec 4", 4, {pcm.begin(), pcm.begin() + 640}, 0},
    };
    for (const auto& c : cases) {
        VoiceDecoder d;
        auto out = decode(d, c.codec, c.payload);
        EXPECT_EQ(out.blocks, c.blocks) << c.what;
        for (int16_t s : out.samples) ASSERT_NE(s, 0x7777) << c.what;
    }
}

TEST(VoiceDecoder, PcmIsFilteredThenLevelled) {
    auto tone = voicesim::tone(320, 700, 5000);
    VoiceDecoder d;
    auto out = decode(d, 16, voicesim::pcm_bytes(tone));
    ASSERT_EQ(out.blocks, 2);
    HighPassFilter f;
    AgcState agc;
    std::vector<int16_t> want = tone;
    f.process(want.data(), 160);
    f.process(want.data() + 160, 160);
    for (auto& s : want) s = static_cast<int16_t>(agc_process(agc, s));
    EXPECT_EQ(out.samples, want);
}

// What each codec's blocks must be: G.729A frames decoded in order (first frame into the
// first 80 samples), then the high-pass filter and the level stage with one state across
// blocks; MP3 exactly as the MP3 decoder gives it, neither filtered nor levelled.
TEST(VoiceDecoder, BlocksMatchTheCodecsOwnChain) {
    auto tone = voicesim::tone(1600, 700, 6000);
    voicesim::G729Encoder enc;
    auto g729 = enc.encode(tone);
    std::vector<int16_t> want_g729(tone.size());
    {
        auto* bare = initBcg729DecoderChannel();
        for (size_t f = 0; f * 10 < g729.size(); ++f)
            bcg729Decoder(bare, g729.data() + f * 10, 10, 0, 0, 0, want_g729.data() + f * 80);
        closeBcg729DecoderChannel(bare);
        HighPassFilter hpf;
        AgcState agc;
        for (size_t at = 0; at < want_g729.size(); at += 160) hpf.process(want_g729.data() + at, 160);
        for (auto& s : want_g729) s = static_cast<int16_t>(agc_process(agc, s));
    }
    VoiceDecoder d;
    std::vector<int16_t> got;
    for (auto& p : voicesim::payloads(g729, 60)) {  // three units per payload
        auto out = decode(d, 3, p);
        got.insert(got.end(), out.samples.begin(), out.samples.end());
    }
    EXPECT_EQ(got, want_g729);

    voicesim::Mp3Encoder menc;
    auto mp3 = menc.encode(voicesim::tone(576 * 20, 400, 9000));
    std::vector<int16_t> want_mp3;
    {
        hip_t bare = hip_decode_init();
        mp3data_struct info{};
        short left[1152], right[1152];
        for (size_t at = 0; at + 72 <= mp3.size(); at += 72) {
            int n = hip_decode1_headers(bare, mp3.data() + at, 72, left, right, &info);
            while (n > 0) {
                want_mp3.insert(want_mp3.end(), left, left + n);
                n = hip_decode1_headers(bare, mp3.data() + at, 0, left, right, &info);
            }
        }
        hip_decode_exit(bare);
    }
    std::vector<int16_t> got_mp3;
    for (size_t at = 0; at + 72 <= mp3.size(); at += 72) {
        auto out = decode(d, 38, {mp3.begin() + at, mp3.begin() + at + 72});  // after G.729A
        got_mp3.insert(got_mp3.end(), out.samples.begin(), out.samples.end());
    }
    ASSERT_GT(got_mp3.size(), 576u * 10);
    ASSERT_EQ(got_mp3.size(), want_mp3.size() / 160 * 160);
    EXPECT_TRUE(std::equal(got_mp3.begin(), got_mp3.end(), want_mp3.begin()));
}

TEST(VoiceDecoder, G729ToneSurvivesDecoding) {
    voicesim::G729Encoder enc;
    auto stream = enc.encode(voicesim::tone(8000, 600, 8000));
    VoiceDecoder d;
    std::vector<int16_t> all;
    for (auto& p : voicesim::payloads(stream, 200)) {
        auto out = decode(d, 3, p);
        all.insert(all.end(), out.samples.begin(), out.samples.end());
    }
    ASSERT_EQ(all.size(), 8000u);
    EXPECT_TRUE(voicesim::has_tone(all.data() + 2000, 6000, 600));
}

TEST(VoiceDecoder, Mp3RemaindersKeepTheirLength) {
    voicesim::Mp3Encoder enc;
    auto stream = enc.encode(voicesim::tone(576 * 40, 400, 9000));
    auto tail = enc.flush();
    stream.insert(stream.end(), tail.begin(), tail.end());
    ASSERT_GT(stream.size(), 72u * 30);

    // Aligned frames and payloads cut across frames must decode to the same samples.
    std::vector<int16_t> aligned, ragged;
    {
        VoiceDecoder d;
        for (auto& p : voicesim::payloads(stream, 72 * 5)) {
            auto out = decode(d, 38, p);
            aligned.insert(aligned.end(), out.samples.begin(), out.samples.end());
        }
    }
    {
        VoiceDecoder d;
        for (auto& p : voicesim::payloads(stream, 100)) {
            auto out = decode(d, 38, p);
            ragged.insert(ragged.end(), out.samples.begin(), out.samples.end());
        }
    }
    // The decoder holds back its first frames; most of the stream comes out.
    EXPECT_GT(aligned.size(), 576u * 30);
    EXPECT_EQ(aligned.size() % 160, 0u);
    EXPECT_EQ(ragged, aligned);
    EXPECT_TRUE(voicesim::has_tone(aligned.data() + 576 * 5, 576 * 20, 400));
}

TEST(VoiceDecoder, EachMp3FrameAdds576SamplesCutIntoWholeBlocks) {
    voicesim::Mp3Encoder enc;
    auto stream = enc.encode(voicesim::tone(576 * 30, 400, 9000));
    VoiceDecoder d;
    // The decoder holds back its first frames and then gives them all at once; from there on
    // each 72-byte frame yields 576 samples: blocks are cut at once, the rest stays queued.
    int blocks = 0;
    size_t at = 0;
    for (; at + 72 <= stream.size() && blocks == 0; at += 72)
        blocks = decode(d, 38, {stream.begin() + at, stream.begin() + at + 72}).blocks;
    ASSERT_GT(blocks, 0);
    EXPECT_EQ((blocks * 320 + d.pcm_ring().count()) % 1152, 0);
    for (int frame = 0; frame < 6 && at + 72 <= stream.size(); ++frame, at += 72) {
        const int left = d.pcm_ring().count();
        int n = decode(d, 38, {stream.begin() + at, stream.begin() + at + 72}).blocks;
        EXPECT_EQ(n * 320 + d.pcm_ring().count(), left + 1152) << "frame " << frame;
        EXPECT_LT(d.pcm_ring().count(), 320);
    }
}

TEST(VoiceDecoder, DecodesNothingOnceFreed) {
    voicesim::G729Encoder enc;
    auto g729 = enc.encode(voicesim::tone(800, 500, 8000));
    voicesim::Mp3Encoder menc;
    auto mp3 = menc.encode(voicesim::tone(576 * 10, 400, 9000));
    VoiceDecoder d;
    d.free();
    EXPECT_FALSE(d.ready());
    EXPECT_EQ(decode(d, 3, g729).blocks, 0);
    EXPECT_EQ(decode(d, 16, voicesim::pcm_bytes(voicesim::tone(320, 500, 8000))).blocks, 0);
    EXPECT_EQ(decode(d, 38, mp3).blocks, 0);
    d.free();  // twice is harmless
}

}  // namespace
