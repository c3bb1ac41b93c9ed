// The manager's voice members: only the monitored client's channel is taken in, a recording
// started through the manager survives its close whole, and a closed manager decodes nothing.
#include "devicelink/tarvel_library.h"
#include "devicelink/tarvel_mgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "alsa_sandbox.h"
#include "clock_support.h"
#include "log_capture.h"
#include "temp_dir.h"
#include "voice_streamer.h"

namespace {

std::vector<uint8_t> read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VoiceManager : public ::testing::Test {
  protected:
    // One PCM block; before any monitor start the monitored client is none and the channel -1.
    void deliver(PopupManager& m, RTMClient* client, int channel) {
        auto pcm = voicesim::pcm_bytes(voicesim::tone(160, 500, 4000));
        m.handle_recv_from(client, channel, voicesim::kPcm, pcm.data(), static_cast<uint32_t>(pcm.size()));
    }
    static size_t blocks_in(const std::string& wav) {
        auto b = read_all(wav);
        EXPECT_GE(b.size(), 44u);
        EXPECT_EQ((b.size() - 44) % 320, 0u);
        uint32_t data;
        memcpy(&data, b.data() + 40, 4);
        EXPECT_EQ(data, b.size() - 44);  // sizes patched
        return (b.size() - 44) / 320;
    }

    StandingClock clock_;
    AlsaFileSandbox sound_;
    tarvel::HostLink link_;
    TempDir dir_;
};

TEST_F(VoiceManager, OnlyTheMonitoredClientsChannelIsRecordedAndCloseFinishesTheFile) {
    const std::string wav = dir_ / "m.wav";
    {
        PopupManager m(link_);
        ASSERT_EQ(m.open(), 0);
        LogTail log;
        EXPECT_EQ(m.rtm_monitor_stop(), 0);  // empties the sound device's queue
        EXPECT_EQ(log_count(log, "audio", kInfo, "play_stop()"), 1);
        EXPECT_EQ(m.rtm_record_file((dir_ / "no/such/dir.wav").c_str()), -9);
        ASSERT_EQ(m.rtm_record_file(wav.c_str()), 0);
        int other_client = 0;
        deliver(m, reinterpret_cast<RTMClient*>(&other_client), -1);  // not the monitored client
        deliver(m, nullptr, 0);                                       // not the current channel
        for (int i = 0; i < 3; ++i) deliver(m, nullptr, -1);
        // The play thread records what it takes; wait until the three blocks are in.
        for (int spin = 0; spin < 20000 && read_all(wav).size() < 44 + 3 * 320; ++spin)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m.close();  // during the recording
        EXPECT_EQ(blocks_in(wav), 3u);

        // Closed: payloads still queue, but nothing is decoded any more, also after a new open.
        ASSERT_EQ(m.rtm_record_file(wav.c_str()), 0);
        deliver(m, nullptr, -1);
        ASSERT_EQ(m.open(), 0);
        deliver(m, nullptr, -1);
        m.close();
        EXPECT_EQ(blocks_in(wav), 0u);
        EXPECT_EQ(m.rtm_stop_record(), 0);
    }
}

TEST_F(VoiceManager, AFileNamedByNothingFinishesTheRunningRecordingToo) {
    const std::string wav = dir_ / "n.wav";
    tarvel::Library lib;
    ASSERT_EQ(lib.open(nullptr), 0);
    ASSERT_EQ(lib.rtm_record_file(wav.c_str()), 0);
    for (int i = 0; i < 2; ++i) deliver(*lib.manager(), nullptr, -1);
    for (int spin = 0; spin < 20000 && read_all(wav).size() < 44 + 2 * 320; ++spin)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Like any file that cannot be created: -9, and no recording runs afterwards.
    EXPECT_EQ(lib.rtm_record_file(nullptr), -9);
    EXPECT_EQ(blocks_in(wav), 2u);
    lib.close();
    EXPECT_EQ(blocks_in(wav), 2u);
}

TEST_F(VoiceManager, RecordingThroughTheExports) {
    const std::string wav = dir_ / "x.wav";
    tarvel::Library lib;
    EXPECT_EQ(lib.rtm_record_file((dir_ / "missing/x.wav").c_str()), -9);
    EXPECT_EQ(lib.rtm_record_file(wav.c_str()), 0);
    EXPECT_EQ(lib.rtm_stop_record(), 0);
    EXPECT_EQ(lib.rtm_stop_record(), 0);  // nothing to finish: still 0
    EXPECT_EQ(blocks_in(wav), 0u);
    EXPECT_EQ(read_all(wav).size(), 44u);
}

}  // namespace
