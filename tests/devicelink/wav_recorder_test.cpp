#include "devicelink/wav_recorder.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

std::vector<uint8_t> read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t u16(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8;
}

class WavRecorderTest : public testing::Test {
  protected:
    std::string path(const char* name) { return dir_ / name; }

    // Checks the fixed header fields and the two sizes against n blocks.
    static void expect_wav(const std::vector<uint8_t>& b, size_t blocks) {
        ASSERT_EQ(b.size(), 44 + 320 * blocks);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        EXPECT_EQ(u32(b, 4), 36 + 320 * blocks);
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(u32(b, 16), 16u);
        EXPECT_EQ(u16(b, 20), 1);
        EXPECT_EQ(u16(b, 22), 1);
        EXPECT_EQ(u32(b, 24), 8000u);
        EXPECT_EQ(u32(b, 28), 16000u);
        EXPECT_EQ(u16(b, 32), 2);
        EXPECT_EQ(u16(b, 34), 16);
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        EXPECT_EQ(u32(b, 40), 320 * blocks);
    }

    TempDir dir_;
};

TEST_F(WavRecorderTest, HeaderAndSizesAfterNBlocks) {
    for (size_t blocks : {0, 1, 7}) {
        WavRecorder rec;
        std::string p = path("r.wav");
        ASSERT_EQ(rec.start(p.c_str()), 0);
        // While recording the header holds the sizes of an empty file.
        auto during = read_all(p);
        ASSERT_EQ(during.size(), 44u);
        EXPECT_EQ(u32(during, 4), 36u);
        EXPECT_EQ(u32(during, 40), 0u);
        std::vector<uint8_t> block(320);
        for (size_t i = 0; i < blocks; ++i) {
            memset(block.data(), static_cast<int>(i + 1), block.size());
            rec.append(block.data(), block.size());
            EXPECT_EQ(read_all(p).size(), 44 + 320 * (i + 1));  // on disk block by block
        }
        EXPECT_EQ(rec.stop(), 0);
        EXPECT_FALSE(rec.recording());
        auto b = read_all(p);
        expect_wav(b, blocks);
        for (size_t i = 0; i < blocks; ++i) EXPECT_EQ(b[44 + 320 * i + 5], i + 1);
    }
}

TEST_F(WavRecorderTest, StopWithoutRecordingAndUncreatableFile) {
    WavRecorder rec;
    EXPECT_EQ(rec.stop(), 0);
    uint8_t block[320] = {};
    rec.append(block, sizeof block);  // nothing open: ignored
    std::string first = path("first.wav");
    ASSERT_EQ(rec.start(first.c_str()), 0);
    rec.append(block, sizeof block);
    // A file that cannot be created: -9, and the running recording was finished first.
    EXPECT_EQ(rec.start(path("no/such/dir/x.wav").c_str()), -9);
    EXPECT_FALSE(rec.recording());
    expect_wav(read_all(first), 1);
    EXPECT_EQ(rec.start(nullptr), -9);
}

TEST_F(WavRecorderTest, RestartFinishesTheFirstFileBeforeTheSecond) {
    WavRecorder rec;
    std::string a = path("a.wav"), b = path("b.wav");
    uint8_t block[320] = {};
    ASSERT_EQ(rec.start(a.c_str()), 0);
    for (int i = 0; i < 3; ++i) rec.append(block, sizeof block);
    ASSERT_EQ(rec.start(b.c_str()), 0);
    expect_wav(read_all(a), 3);
    rec.append(block, sizeof block);
    rec.stop();
    expect_wav(read_all(b), 1);
}

TEST_F(WavRecorderTest, StopRacingAnAppenderLeavesWholeBlocksAndRightSizes) {
    // The play thread appends while the host stops and restarts: every file must come out
    // whole, its sizes matching its blocks.
    WavRecorder rec;
    std::vector<std::string> files;
    for (int i = 0; i < 20; ++i) files.push_back(path(("f" + std::to_string(i) + ".wav").c_str()));
    ASSERT_EQ(rec.start(files[0].c_str()), 0);
    std::atomic<bool> done{false};
    std::thread appender([&] {
        uint8_t block[320];
        memset(block, 0x5A, sizeof block);
        while (!done) rec.append(block, sizeof block);
    });
    for (size_t i = 1; i < files.size(); ++i) rec.start(files[i].c_str());
    rec.stop();
    done = true;
    appender.join();
    for (auto& f : files) {
        auto b = read_all(f);
        ASSERT_GE(b.size(), 44u) << f;
        ASSERT_EQ((b.size() - 44) % 320, 0u) << f;
        expect_wav(b, (b.size() - 44) / 320);
    }
}

}  // namespace
