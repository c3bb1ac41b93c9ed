#include "platform/sound/pcm_output.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "alsa_sandbox.h"

namespace {

using plat::PcmOutput;

std::array<int16_t, 160> block_of(int16_t value) {
    std::array<int16_t, 160> b;
    b.fill(value);
    return b;
}

// Collects done reports; can hold the feeder inside its first report so that the queue
// behind it fills deterministically.
class DoneLog {
  public:
    PcmOutput::DoneHandler handler() {
        return [this](uint32_t cookie) {
            std::unique_lock l(m_);
            done_.push_back(cookie);
            cv_.notify_all();
            cv_.wait(l, [&] { return !hold_; });
        };
    }
    void hold() {
        std::lock_guard l(m_);
        hold_ = true;
    }
    void release() {
        std::lock_guard l(m_);
        hold_ = false;
        cv_.notify_all();
    }
    // Waits (bounded only so a broken build cannot hang CI) until n reports arrived.
    std::vector<uint32_t> wait_for(size_t n) {
        std::unique_lock l(m_);
        cv_.wait_for(l, std::chrono::seconds(20), [&] { return done_.size() >= n; });
        return done_;
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<uint32_t> done_;
    bool hold_ = false;
};

std::vector<std::string> g_lines;
std::mutex g_lines_lock;
void collect_line(int, const char* text) {
    std::lock_guard l(g_lines_lock);
    g_lines.push_back(text);
}

TEST(PcmOutput, ReportsEveryBlockDoneInOrderOnTheNullDevice) {
    DoneLog log;
    PcmOutput out;
    ASSERT_EQ(out.open("null", log.handler()), plat::MMSYSERR_NOERROR);
    EXPECT_TRUE(out.is_open());
    for (uint32_t i = 0; i < 100; ++i) {
        auto b = block_of(static_cast<int16_t>(i));
        ASSERT_EQ(out.write(i, b.data(), sizeof b), plat::MMSYSERR_NOERROR);
    }
    auto done = log.wait_for(100);
    ASSERT_EQ(done.size(), 100u);
    for (uint32_t i = 0; i < 100; ++i) EXPECT_EQ(done[i], i);
    out.close();
    EXPECT_FALSE(out.is_open());
}

TEST(PcmOutput, RefusesBadUse) {
    PcmOutput out;
    auto b = block_of(1);
    EXPECT_EQ(out.write(0, b.data(), sizeof b), plat::MMSYSERR_INVALHANDLE);
    EXPECT_EQ(out.reset(), plat::MMSYSERR_INVALHANDLE);
    out.close();  // closing a closed output does nothing
    EXPECT_EQ(out.open("null", nullptr, 0), plat::MMSYSERR_INVALPARAM);
    EXPECT_EQ(out.open("null", nullptr, 321), plat::MMSYSERR_INVALPARAM);
    EXPECT_EQ(out.open("", nullptr), plat::MMSYSERR_INVALPARAM);

    ASSERT_EQ(out.open("null", nullptr), plat::MMSYSERR_NOERROR);
    EXPECT_EQ(out.open("null", nullptr), plat::MMSYSERR_ERROR);
    EXPECT_EQ(out.write(0, b.data(), 318), plat::MMSYSERR_INVALPARAM);
    EXPECT_EQ(out.write(0, nullptr, 320), plat::MMSYSERR_INVALPARAM);
    out.close();
    EXPECT_EQ(out.write(0, b.data(), sizeof b), plat::MMSYSERR_INVALHANDLE);
    // Opens again after a close.
    EXPECT_EQ(out.open("null", nullptr), plat::MMSYSERR_NOERROR);
}

TEST(PcmOutput, UnknownDeviceIsReportedAndItsComplaintGoesToTheHookNotStderr) {
    plat::set_sound_log_hook(collect_line);
    PcmOutput out;
    testing::internal::CaptureStderr();
    EXPECT_EQ(out.open("pellith_no_such_device", nullptr), plat::MMSYSERR_BADDEVICEID);
    std::string err = testing::internal::GetCapturedStderr();
    plat::set_sound_log_hook(nullptr);
    EXPECT_EQ(err, "");
    EXPECT_FALSE(out.is_open());
    std::lock_guard l(g_lines_lock);
    bool named = false;
    for (auto& line : g_lines) named |= line.find("pellith_no_such_device") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST(PcmOutput, QueueRefusesWhenFullAndTakesBlocksAgainOnceDrained) {
    DoneLog log;
    log.hold();
    PcmOutput out;
    ASSERT_EQ(out.open("null", log.handler(), 320, 4), plat::MMSYSERR_NOERROR);
    auto b = block_of(7);
    ASSERT_EQ(out.write(0, b.data(), sizeof b), plat::MMSYSERR_NOERROR);
    log.wait_for(1);  // the feeder holds block 0 and waits inside its report
    for (uint32_t i = 1; i <= 4; ++i) EXPECT_EQ(out.write(i, b.data(), sizeof b), 0) << i;
    EXPECT_EQ(out.write(5, b.data(), sizeof b), plat::WAVERR_STILLPLAYING);
    log.release();
    EXPECT_EQ(log.wait_for(5).size(), 5u);
    EXPECT_EQ(out.write(6, b.data(), sizeof b), plat::MMSYSERR_NOERROR);
    EXPECT_EQ(log.wait_for(6).back(), 6u);
}

TEST(PcmOutput, FilePluginReceivesTheSamplesAndResetDropsWhatWasQueued) {
    AlsaFileSandbox sandbox;
    DoneLog log;
    log.hold();
    {
        PcmOutput out;
        ASSERT_EQ(out.open("default", log.handler()), plat::MMSYSERR_NOERROR);
        for (int16_t v : {11, 22, 33, 44}) {
            auto b = block_of(v);
            ASSERT_EQ(out.write(v, b.data(), sizeof b), 0);
            if (v == 11) log.wait_for(1);  // 11 is taken; 22..44 wait behind it
        }
        EXPECT_EQ(out.reset(), plat::MMSYSERR_NOERROR);
        auto b = block_of(-5);
        ASSERT_EQ(out.write(55, b.data(), sizeof b), 0);
        log.release();
        EXPECT_EQ(log.wait_for(2), (std::vector<uint32_t>{11, 55}));
        out.close();
    }
    auto bytes = sandbox.played();
    ASSERT_EQ(bytes.size(), 640u);
    auto first = block_of(11), second = block_of(-5);
    EXPECT_EQ(memcmp(bytes.data(), first.data(), 320), 0);
    EXPECT_EQ(memcmp(bytes.data() + 320, second.data(), 320), 0);
}

}  // namespace
