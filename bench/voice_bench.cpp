// One monitored G.729A channel: CPU cost of decode + filter + level stage against the bare
// decoder, and the latency from a voice payload's arrival to its block reaching the sound
// output (ALSA's null device), with the start threshold reported on its own. Figures are lines
// "name: value"; the one with a goal as bench/goal.h prints it.
extern "C" {
#include <bcg729/decoder.h>
#include <bcg729/encoder.h>
}

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench/goal.h"
#include "devicelink/voice_decoder.h"
#include "devicelink/voice_path.h"

namespace {

double thread_cpu_seconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

std::vector<uint8_t> encoded_speechlike(int seconds) {
    auto* enc = initBcg729EncoderChannel(0);
    std::vector<uint8_t> out;
    int16_t frame[80];
    for (int f = 0; f < seconds * 100; ++f) {
        for (int i = 0; i < 80; ++i) {
            double t = (f * 80 + i) / 8000.0;
            frame[i] =
                static_cast<int16_t>(6000 * std::sin(2 * M_PI * 310 * t) * (0.6 + 0.4 * std::sin(9 * t)) +
                                     2500 * std::sin(2 * M_PI * 1270 * t));
        }
        uint8_t bits[10];
        uint8_t len = 0;
        bcg729Encoder(enc, frame, bits, &len);
        out.insert(out.end(), bits, bits + 10);
    }
    closeBcg729EncoderChannel(enc);
    return out;
}

class DiscardSink : public BlockSink {
  public:
    int16_t* next_block() override { return block; }
    void block_done() override { checksum += block[17]; }
    int16_t block[160];
    long checksum = 0;
};

void cpu_ratio() {
    const auto stream = encoded_speechlike(60);  // one minute of voice
    double best_bare = 1e9, best_path = 1e9;
    long sink_guard = 0;
    for (int round = 0; round < 5; ++round) {
        auto* dec = initBcg729DecoderChannel();
        int16_t out[80];
        double t0 = thread_cpu_seconds();
        for (size_t at = 0; at + 10 <= stream.size(); at += 10) {
            bcg729Decoder(dec, stream.data() + at, 10, 0, 0, 0, out);
            sink_guard += out[3];
        }
        best_bare = std::min(best_bare, thread_cpu_seconds() - t0);
        closeBcg729DecoderChannel(dec);

        VoiceDecoder path;
        DiscardSink sink;
        t0 = thread_cpu_seconds();
        for (size_t at = 0; at < stream.size(); at += 200)  // datagrams of 10 units, as boxes send
            path.decode_payload(kCodecG729A, stream.data() + at, std::min<size_t>(200, stream.size() - at),
                                sink);
        best_path = std::min(best_path, thread_cpu_seconds() - t0);
        sink_guard += sink.checksum;
    }
    std::printf("G.729A channel, 60 s of voice, CPU time (best of 5); %.2f%% of one core for the channel\n",
                best_path / 60 * 100);
    std::printf("voice bare decode ms: %.2f\n", best_bare * 1e3);
    std::printf("voice decode+filter+level ms: %.2f\n", best_path * 1e3);
    report_goal("voice_ratio", best_path / best_bare, "x_bare_decode", "<=", 1.3);
    if (sink_guard == 42) std::printf(" ");
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

void latency() {
    const auto stream = encoded_speechlike(30);
    VoicePath voice;
    if (!voice.sound_device().open("null")) {
        std::printf("no null sound device: latency not measured\n");
        return;
    }
    voice.open();
    using clock = std::chrono::steady_clock;
    auto wait_played = [&](int n) {
        while (voice.blocks_played() < n || voice.sound_device().queued() > 0) std::this_thread::yield();
    };
    // The start threshold: 31 blocks sent back to back, time to the first block handed on.
    auto t0 = clock::now();
    for (int i = 0; i < 31; ++i) voice.handle_payload(kCodecG729A, stream.data() + 20 * i, 20);
    while (voice.blocks_played() < 1) std::this_thread::yield();
    double threshold_processing = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
    wait_played(31);

    // After the start: one 20 ms payload at a time, arrival to its block handed to the output.
    std::vector<double> ms;
    size_t at = 31 * 20;
    for (int i = 0; i < 3000 && at + 20 <= stream.size(); ++i, at += 20) {
        const int before = voice.blocks_played();
        auto start = clock::now();
        voice.handle_payload(kCodecG729A, stream.data() + at, 20);
        wait_played(before + 1);
        ms.push_back(std::chrono::duration<double, std::milli>(clock::now() - start).count());
    }
    voice.close();
    std::printf("Arrival to output (ALSA null device), %zu payloads of one block:\n", ms.size());
    std::printf("voice latency median ms: %.3f\n", percentile(ms, 0.5));
    std::printf("voice latency p99 ms: %.3f\n", percentile(ms, 0.99));
    std::printf(
        "Start threshold: 31 blocks (620 ms of voice) held before playback: the 31st arrives\n"
        "  600 ms after the first at the boxes' real-time pace; processing adds %.3f ms\n",
        threshold_processing);
}

}  // namespace

int main() {
    cpu_ratio();
    latency();
    return 0;
}
