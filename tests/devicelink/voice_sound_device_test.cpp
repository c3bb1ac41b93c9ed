#include "devicelink/sound_device.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "alsa_sandbox.h"
#include "log_capture.h"
#include "platform/base/profile.h"
#include "temp_dir.h"

namespace {

using Sound::CSoundDevice;
using Sound::mmsys_error_text;

TEST(SoundDevice, ErrorTexts) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {0, "MMSYSERR_NOERROR : no error"},
        {2, "MMSYSERR_BADDEVICEID : device ID out of range"},
        {21, "MMSYSERR_MOREDATA : more data to be returned"},
        {22, "22 : unknown error code"},
        {31, "31 : unknown error code"},
        {32, "WAVERR_BADFORMAT : Attempted to open with an unsupported waveform-audio format"},
        {35, "WAVERR_SYNC : device is synchronous"},
        {36, "36 : unknown error code"},
        {99, "99 : unknown error code"},
        {-1, "-1 : unknown error code"},
    };
    for (const auto& c : cases) EXPECT_EQ(mmsys_error_text(c.code), c.text) << c.code;
}

TEST(SoundDevice, WithoutAnOutputDeviceEveryBlockIsRefused) {
    AlsaFileSandbox sandbox(AlsaFileSandbox::kNoDevice);
    LogTail log;
    CSoundDevice dev;
    EXPECT_FALSE(dev.play_stop());  // closed: its line, false, nothing touched
    EXPECT_EQ(log_count(log, "audio", kInfo, "play_stop()"), 1);
    EXPECT_FALSE(dev.open());
    EXPECT_FALSE(dev.is_open());
    EXPECT_EQ(log_count(log, "audio", kErr, "waveOutGetNumDevs() failed: no audio output device"), 1);
    uint8_t block[320] = {};
    EXPECT_FALSE(dev.play(block));
    EXPECT_FALSE(dev.play(block));
    EXPECT_GE(log_count(log, "audio", kErr, "play() but fifo busy!"), 1);  // the first as it is
    dev.close();  // a count still open goes in a line of its own
    EXPECT_EQ(repeated_count(log, "audio", kErr, "play() but fifo busy!"), 2);
}

TEST(SoundDevice, DeviceNameComesFromTheLibrarySetting) {
    AlsaFileSandbox sandbox(AlsaFileSandbox::kNoDevice);  // "default" leads nowhere
    TempDir root;
    const char* before = getenv("PELLITH_DATA_DIR");
    std::string saved = before ? before : "";
    setenv("PELLITH_DATA_DIR", root.path().c_str(), 1);
    ASSERT_EQ(plat::profile_write_string("audio", "device", "null", root / "tarvel.ini"), 0);
    CSoundDevice dev;
    EXPECT_TRUE(dev.open());
    dev.close();
    if (before)
        setenv("PELLITH_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("PELLITH_DATA_DIR");
}

TEST(SoundDevice, PlaysEveryBlockInOrderThroughTheFilePlugin) {
    AlsaFileSandbox sandbox;
    {
        CSoundDevice dev;
        ASSERT_TRUE(dev.open());
        EXPECT_TRUE(dev.open());         // already open: kept as it is
        for (int i = 0; i < 600; ++i) {  // more than the ring holds: completions free headers
            std::vector<int16_t> block(160, static_cast<int16_t>(i));
            while (dev.queued() == CSoundDevice::kHeaders - 1) std::this_thread::yield();
            ASSERT_TRUE(dev.play(block.data())) << i;
        }
        while (dev.queued() > 0) std::this_thread::yield();
        dev.close();
        EXPECT_FALSE(dev.is_open());
    }
    auto bytes = sandbox.played();
    ASSERT_EQ(bytes.size(), 600u * 320);
    for (int i = 0; i < 600; ++i) {
        int16_t s;
        memcpy(&s, bytes.data() + i * 320 + 318, 2);
        ASSERT_EQ(s, i);
    }
}

// Reads the pipe the output writes into, once released, until the writer closes it.
class PipeReader {
  public:
    explicit PipeReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)) {}
    ~PipeReader() {
        release();
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    void release() {
        if (thread_.joinable()) return;
        thread_ = std::thread([this] {
            char buf[4096];
            for (;;) {
                ssize_t n = ::read(fd_, buf, sizeof buf);
                if (n > 0) continue;
                if (n == 0 && done_) return;
                if (done_ && n < 0 && errno != EAGAIN) return;
                if (n == 0 || errno == EAGAIN) std::this_thread::yield();
            }
        });
    }
    void finish() { done_ = true; }

  private:
    int fd_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TEST(SoundDevice, FullRingRefusesUntilTheOutputCatchesUpAndStaleCompletionsAreIgnored) {
    AlsaFileSandbox sandbox(AlsaFileSandbox::kPipe);
    PipeReader reader(sandbox.output_path());
    LogTail log;
    // Fill the pipe first: the output stalls as soon as it writes to it, after the few blocks
    // its own buffers absorb.
    int filler = ::open(sandbox.output_path().c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    std::vector<char> junk(4096, 0);
    while (::write(filler, junk.data(), junk.size()) > 0) {
    }
    CSoundDevice dev;
    ASSERT_TRUE(dev.open());
    std::vector<int16_t> block(160, 3);
    int offered = 0;
    // Offer until refused, again while completions still free headers, until it holds still.
    for (int still = 0; still < 5 && offered < 5000;) {
        while (offered < 5000 && dev.play(block.data())) ++offered, still = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (dev.queued() == 256) ++still;
    }
    EXPECT_LT(offered, 5000);
    EXPECT_EQ(dev.queued(), 256);
    EXPECT_GE(log_count(log, "audio", kErr, "play() but fifo busy!"), 1);

    // Completions of headers other than the oldest one, or from before a stop, change nothing.
    for (uint32_t tag : {5u, 0x10005u, 0xFFFF0000u}) dev.OnWaveOutCallBack(tag);
    EXPECT_EQ(dev.queued(), 256);

    EXPECT_TRUE(dev.play_stop());  // drops the queue at once
    EXPECT_EQ(dev.queued(), 0);
    reader.release();
    // Playback goes on after the stall: blocks are taken and finished again.
    for (int i = 0; i < 300; ++i) {
        while (dev.queued() == CSoundDevice::kHeaders - 1) std::this_thread::yield();
        ASSERT_TRUE(dev.play(block.data()));
    }
    while (dev.queued() > 0) std::this_thread::yield();
    dev.close();
    reader.finish();
    ::close(filler);
}

}  // namespace
