// A monitored channel end to end: the box simulator streams G.729A and MP3 voice, the library
// receives, decodes, levels, plays it through ALSA's file plugin and records it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "alsa_sandbox.h"
#include "box_sim.h"
#include "net_host.h"
#include "private_netns.h"
#include "temp_dir.h"
#include "voice_streamer.h"

namespace {

using boxsim::MonitorService;

std::vector<uint8_t> read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits (bounded by the simulator's patience, never asserted on time) for the recording to
// hold at least `blocks` blocks.
bool recorded(const std::string& wav, size_t blocks) {
    auto until = std::chrono::steady_clock::now() + boxsim::kPatience;
    std::error_code ec;
    while (std::filesystem::file_size(wav, ec) < 44 + 320 * blocks || ec) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::vector<int16_t> samples_of(const std::vector<uint8_t>& bytes, size_t from) {
    std::vector<int16_t> s((bytes.size() - from) / 2);
    memcpy(s.data(), bytes.data() + from, s.size() * 2);
    return s;
}

uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v;
    memcpy(&v, b.data() + at, 4);
    return v;
}

void send(MonitorService& box, const voicesim::VoiceStream& stream) {
    for (const auto& p : stream.payloads) box.send_voice(stream.codec, std::string(p.begin(), p.end()));
}

class VoiceEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override { REQUIRE_PRIVATE_NETNS(); }
    // Waits (bounded, never asserted on time) until the played sound holds these samples.
    bool played_holds(const std::vector<int16_t>& block) {
        auto until = std::chrono::steady_clock::now() + boxsim::kPatience;
        for (;;) {
            const auto played = samples_of(sound_.played(), 0);
            if (std::search(played.begin(), played.end(), block.begin(), block.end()) != played.end())
                return true;
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    AlsaFileSandbox sound_;  // before the host opens the library and with it the sound device
    nettest::Host host_;
    TempDir dir_;
};

TEST_F(VoiceEndToEnd, MonitoredChannelIsHeardAndRecordedAcrossCodecs) {
    MonitorService box("127.0.0.2");
    ASSERT_EQ(host_.lib().rtm_connect(box.host().c_str(), "admin", "pw"), 0);
    ASSERT_TRUE(host_.wait_word("login_success"));
    ASSERT_EQ(host_.lib().rtm_monitor_start(box.host().c_str(), 2), 0);

    const std::string g729_wav = dir_ / "g729.wav", mp3_wav = dir_ / "mp3.wav";
    ASSERT_EQ(host_.lib().rtm_record_file(g729_wav.c_str()), 0);
    // Two seconds at 500 Hz: 10 datagrams of 10 units, 100 blocks.
    send(box, voicesim::g729_stream(voicesim::tone(16000, 500, 8000)));
    ASSERT_TRUE(recorded(g729_wav, 100));

    // Restarting the recording finishes the first file; the channel goes on in MP3 at 1 kHz.
    ASSERT_EQ(host_.lib().rtm_record_file(mp3_wav.c_str()), 0);
    const auto mp3 = voicesim::mp3_stream(voicesim::tone(576 * 60, 1000, 9000));
    send(box, mp3);
    // The decoder holds back its first frames; most of the 60 frames come out.
    ASSERT_TRUE(recorded(mp3_wav, 576 * 50 / 160));

    // Stopping the monitor drops what the sound output still queues: first let ALSA's file
    // plugin take an early MP3 block, taken from the recording.
    std::vector<int16_t> mp3_block;
    {
        const auto so_far = samples_of(read_all(mp3_wav), 44);
        mp3_block.assign(so_far.begin() + 1152, so_far.begin() + 1152 + 160);
    }
    EXPECT_TRUE(played_holds(mp3_block)) << "the MP3 voice was not played";
    host_.lib().rtm_monitor_stop();
    host_.lib().close();  // during the recording: the file is finished, not cut

    const auto first = read_all(g729_wav);
    ASSERT_EQ(first.size(), 44u + 100 * 320);
    EXPECT_EQ(u32(first, 4), 36u + 100 * 320);
    EXPECT_EQ(u32(first, 40), 100u * 320);
    const auto g729_samples = samples_of(first, 44);
    EXPECT_TRUE(voicesim::has_tone(g729_samples.data() + 4000, 12000, 500));

    const auto second = read_all(mp3_wav);
    ASSERT_GE(second.size(), 44u);
    EXPECT_EQ((second.size() - 44) % 320, 0u);
    EXPECT_EQ(u32(second, 4), second.size() - 8);
    EXPECT_EQ(u32(second, 40), second.size() - 44);
    const auto mp3_samples = samples_of(second, 44);
    EXPECT_TRUE(voicesim::has_tone(mp3_samples.data() + 1152, 576 * 30, 1000));

    // ALSA's file plugin got the same sound: the G.729A tone, then the MP3 one.
    const auto played = samples_of(sound_.played(), 0);
    ASSERT_GE(played.size(), 16000u);
    EXPECT_TRUE(voicesim::has_tone(played.data() + 4000, 8000, 500));
}

}  // namespace
