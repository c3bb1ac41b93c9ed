#include "devicelink/voice_path.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "alsa_sandbox.h"
#include "log_capture.h"
#include "voice_streamer.h"

namespace {

// Polls a condition the play thread will make true; bounded only so a broken build cannot
// hang CI (no timing is asserted).
template <class F>
bool eventually(F f) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!f()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<uint8_t> read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VoicePathTest : public testing::Test {
  protected:
    std::string path(const char* name) { return dir_ / name; }

    void send(VoicePath& v, int codec, const std::vector<uint8_t>& payload) {
        v.handle_payload(codec, payload.data(), static_cast<uint32_t>(payload.size()));
    }
    // n PCM payloads of one block each, a different level per block.
    void send_pcm_blocks(VoicePath& v, int n) {
        for (int i = 0; i < n; ++i) {
            auto tone = voicesim::tone(160, 500, 1000 + 50 * (next_ % 100));
            ++next_;
            send(v, voicesim::kPcm, voicesim::pcm_bytes(tone));
        }
    }

    TempDir dir_;
    LogTail log_;
    int next_ = 0;
};

TEST_F(VoicePathTest, PlaybackStartsWithTheThirtyFirstBlockThenPlaysAtOnce) {
    AlsaFileSandbox sandbox;
    std::string wav = path("start.wav");
    {
        auto v = std::make_unique<VoicePath>();
        ASSERT_EQ(v->record_file(wav.c_str()), 0);
        ASSERT_EQ(v->open(), 0);
        send_pcm_blocks(*v, 30);
        ASSERT_TRUE(eventually([&] { return v->blocks_decoded() == 30; }));
        EXPECT_FALSE(v->playing());
        EXPECT_EQ(v->blocks_played(), 0);

        send_pcm_blocks(*v, 1);
        ASSERT_TRUE(eventually([&] { return v->blocks_played() == 31; }));
        EXPECT_TRUE(v->playing());

        voicesim::G729Encoder enc;
        auto g729 = enc.encode(voicesim::tone(160, 500, 8000));
        send(*v, voicesim::kG729A, {g729.begin(), g729.begin() + 20});  // one block, played at once
        ASSERT_TRUE(eventually([&] { return v->blocks_played() == 32; }));
        ASSERT_TRUE(eventually([&] { return v->sound_device().queued() == 0; }));
        v->close();
    }
    // What was played is what was recorded, block for block.
    auto played = sandbox.played();
    auto recorded = read_all(wav);
    ASSERT_EQ(played.size(), 32u * 320);
    ASSERT_EQ(recorded.size(), 44u + 32 * 320);
    EXPECT_EQ(memcmp(played.data(), recorded.data() + 44, played.size()), 0);
}

TEST_F(VoicePathTest, EachQueuedPayloadIsDecodedByItsOwnCodec) {
    AlsaFileSandbox sandbox;
    VoicePath v;
    voicesim::G729Encoder enc;
    auto g729 = enc.encode(voicesim::tone(320, 500, 8000));
    // Queued before the play thread runs: it finds both and must not decode the G.729A one
    // with the codec of the PCM payload that came last.
    send(v, voicesim::kG729A, {g729.begin(), g729.begin() + 40});
    send(v, voicesim::kPcm, voicesim::pcm_bytes(voicesim::tone(320, 500, 8000)));
    EXPECT_EQ(v.codec_type(), voicesim::kPcm);
    ASSERT_EQ(v.open(), 0);
    ASSERT_TRUE(eventually([&] { return v.blocks_decoded() == 4; }));
    v.close();
    EXPECT_EQ(v.blocks_decoded(), 4);
}

TEST_F(VoicePathTest, IntakeLimitsAndItsLines) {
    VoicePath v;  // not opened: nothing takes payloads out
    std::vector<uint8_t> max(1600, 1), over(1601, 1);
    send(v, voicesim::kPcm, over);
    EXPECT_EQ(log_count(log_, "", kErr, "PopupManager::handle_recv_from() voice size 1601 too big than 1600"),
              1);
    // A datagram shorter than its header arrives with a size that is negative as signed.
    v.handle_payload(voicesim::kPcm, max.data(), static_cast<uint32_t>(-4));
    EXPECT_EQ(log_count(log_, "voice size -4 too big than 1600"), 1);
    for (int i = 0; i < 512; ++i) send(v, voicesim::kPcm, max);
    EXPECT_EQ(log_count(log_, "but fifo is full!"), 0);
    send(v, voicesim::kMp3, max);
    EXPECT_EQ(log_count(log_, "", kErr, "PopupManager::handle_recv_from() but fifo is full!"), 1);
    EXPECT_EQ(v.codec_type(), voicesim::kMp3);  // a dropped payload still sets the codec type
    send(v, voicesim::kG729A, over);            // too big wins over full
    EXPECT_EQ(log_count(log_, "voice size 1601 too big"), 2);

    // Once the play thread drains, 512 payloads of 5 blocks each are decoded; an empty payload
    // wakes the thread and gives nothing.
    AlsaFileSandbox sandbox(AlsaFileSandbox::kNoDevice);
    ASSERT_EQ(v.open(), 0);
    ASSERT_TRUE(eventually([&] { return v.blocks_decoded() == 512 * 5; }));
    send(v, voicesim::kPcm, {});
    send(v, voicesim::kPcm, max);
    ASSERT_TRUE(eventually([&] { return v.blocks_decoded() == 513 * 5; }));
    v.close();
}

TEST_F(VoicePathTest, WithoutASoundCardBlocksAreRefusedAndStillRecorded) {
    AlsaFileSandbox sandbox(AlsaFileSandbox::kNoDevice);
    std::string wav = path("nodev.wav");
    VoicePath v;
    ASSERT_EQ(v.open(), 0);
    EXPECT_EQ(log_count(log_, "audio", kErr, "waveOutGetNumDevs() failed: no audio output device"), 1);
    ASSERT_EQ(v.record_file(wav.c_str()), 0);
    send_pcm_blocks(v, 35);
    ASSERT_TRUE(eventually([&] { return v.blocks_played() == 35; }));
    v.close();
    // Each refusal is counted, in a line of its own or in the count of a later one.
    EXPECT_EQ(repeated_count(log_, "audio", kErr, "play() but fifo busy!"), 35);
    EXPECT_EQ(read_all(wav).size(), 44u + 35 * 320);
}

TEST_F(VoicePathTest, AFullPcmFifoLosesBlocksToPlaybackNotToTheRecording) {
    AlsaFileSandbox sandbox(AlsaFileSandbox::kNoDevice);
    std::string wav = path("full.wav");
    VoicePath v;
    ASSERT_EQ(v.record_file(wav.c_str()), 0);
    // Queued before the play thread runs, so its first drain decodes all 600 blocks at once.
    for (int i = 0; i < 120; ++i) {
        auto tone = voicesim::pcm_bytes(voicesim::tone(5 * 160, 500, 1000 + 20 * i));
        send(v, voicesim::kPcm, tone);
    }
    ASSERT_EQ(v.open(), 0);
    ASSERT_TRUE(eventually([&] { return v.blocks_decoded() == 600 && v.blocks_played() == 512; }));
    v.close();
    EXPECT_EQ(v.blocks_played(), 512);  // the PCM FIFO holds 512 blocks, the rest was lost to it
    EXPECT_EQ(read_all(wav).size(), 44u + 600 * 320);
}

TEST_F(VoicePathTest, CloseDuringARecordingLeavesACompleteFileAndDecodesNothingAfter) {
    AlsaFileSandbox sandbox;
    std::string wav = path("close.wav");
    VoicePath v;
    ASSERT_EQ(v.open(), 0);
    ASSERT_EQ(v.record_file(wav.c_str()), 0);
    send_pcm_blocks(v, 40);
    ASSERT_TRUE(eventually([&] { return v.blocks_decoded() == 40; }));
    v.close();
    auto b = read_all(wav);
    ASSERT_EQ(b.size(), 44u + 40 * 320);
    uint32_t riff, data;
    memcpy(&riff, b.data() + 4, 4);
    memcpy(&data, b.data() + 40, 4);
    EXPECT_EQ(riff, 36u + 40 * 320);
    EXPECT_EQ(data, 40u * 320);

    // Payloads left queued after close are not decoded by a later play thread.
    send_pcm_blocks(v, 5);
    ASSERT_EQ(v.open(), 0);
    send_pcm_blocks(v, 5);
    ASSERT_TRUE(eventually([&] { return v.queued_payloads() == 0; }));
    v.close();
    EXPECT_EQ(v.blocks_decoded(), 40);
}

TEST_F(VoicePathTest, SecondOpenStartsNoSecondPlayThread) {
    AlsaFileSandbox sandbox;
    VoicePath v;
    ASSERT_EQ(v.open(), 0);
    ASSERT_EQ(v.open(), 0);
    send_pcm_blocks(v, 40);
    ASSERT_TRUE(eventually([&] { return v.blocks_played() == 40; }));
    v.close();
    v.close();  // a second close finds nothing to do
    EXPECT_EQ(log_count(log_, "", kInfo, "PopupManager::OnPlayVoiceThreadProc++"), 1);
    EXPECT_EQ(log_count(log_, "", kInfo, "PopupManager::OnPlayVoiceThreadProc--"), 1);
    EXPECT_EQ(log_count(log_, "audio", kInfo, "open"), 1);
}

}  // namespace
