#pragma once

#include <cstddef>
#include <cstdio>
#include <mutex>

// The recording of the monitored channel: 16-bit mono PCM at 8000 Hz behind a 44-byte
// header whose sizes are patched when the recording is finished. One lock guards the file
// across start, append and stop, so a block is never written into a file being closed.
class WavRecorder {
  public:
    WavRecorder() = default;
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    // Finishes any recording, then creates the file: 0, or -9 when it cannot be created.
    int start(const char* path);
    // Appends decoded bytes when a recording is open; they are on disk when it returns.
    void append(const void* data, size_t n);
    // Patches the header and closes the file; 0, also when nothing is being recorded.
    int stop();
    bool recording() const;

  private:
    void finish_locked();

    mutable std::mutex lock_;
    std::FILE* file_ = nullptr;
};
