#include "devicelink/wav_recorder.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr long kHeaderBytes = 44;

void put32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void write_header(std::FILE* f, long file_size) {
    uint8_t h[kHeaderBytes];
    memcpy(h, "RIFF", 4);
    put32(h + 4, static_cast<uint32_t>(file_size - 8));
    memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);      // PCM
    put16(h + 22, 1);      // mono
    put32(h + 24, 8000);   // samples per second
    put32(h + 28, 16000);  // bytes per second
    put16(h + 32, 2);      // block align
    put16(h + 34, 16);     // bits per sample
    memcpy(h + 36, "data", 4);
    put32(h + 40, static_cast<uint32_t>(file_size - kHeaderBytes));
    std::fseek(f, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, f);
}

}  // namespace

WavRecorder::~WavRecorder() {
    stop();
}

int WavRecorder::start(const char* path) {
    std::lock_guard guard(lock_);
    finish_locked();
    if (!path) return -9;
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return -9;
    write_header(f, kHeaderBytes);
    std::fflush(f);  // a valid (empty) file on disk from the start
    file_ = f;
    return 0;
}

void WavRecorder::append(const void* data, size_t n) {
    std::lock_guard guard(lock_);
    if (!file_) return;  // the stream stays at the end from the header on
    std::fwrite(data, 1, n, file_);
    // One write per 20 ms block costs nothing and keeps the file on disk up to the last block.
    std::fflush(file_);
}

int WavRecorder::stop() {
    std::lock_guard guard(lock_);
    finish_locked();
    return 0;
}

bool WavRecorder::recording() const {
    std::lock_guard guard(lock_);
    return file_ != nullptr;
}

void WavRecorder::finish_locked() {
    if (!file_) return;
    std::FILE* f = file_;
    file_ = nullptr;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    write_header(f, size);
    std::fclose(f);
}
