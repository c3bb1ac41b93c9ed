#include "platform/sound/pcm_output.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace plat {
namespace {

constexpr unsigned kRate = 8000;
// A few 20 ms periods: enough to ride over scheduling jitter, short enough to keep the
// monitored line close to live.
constexpr unsigned kLatencyUs = 60000;
constexpr int kWriteAttempts = 4;
// How long the feeder waits for room in the device before it looks at the stop request again.
constexpr int kWaitMs = 100;

std::atomic<SoundLogHook> g_hook{nullptr};

// Formats into the text behind its first `used` bytes and hands the whole line to the hook.
void emit(int level, char* text, size_t size, size_t used, const char* format, va_list args) {
    SoundLogHook hook = g_hook.load();
    if (!hook) return;
    if (used < size) vsnprintf(text + used, size - used, format, args);
    hook(level, text);
}

void log_line(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void log_line(int level, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    emit(level, text, sizeof text, 0, format, args);
    va_end(args);
}

// The sound library prints its own complaints on stderr unless told otherwise.
void alsa_error_handler(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[768];
    int used = snprintf(text, sizeof text, "alsa %s:%d %s: %s%s", file, line, function,
                        err ? snd_strerror(err) : "", err ? ": " : "");
    va_list args;
    va_start(args, format);
    emit(1, text, sizeof text, used < 0 ? 0 : static_cast<size_t>(used), format, args);
    va_end(args);
}

void install_error_handler() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(alsa_error_handler); });
}

int open_error_code(int err) {
    switch (-err) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return MMSYSERR_BADDEVICEID;
        case EBUSY:
            return MMSYSERR_ALLOCATED;
        case ENOMEM:
            return MMSYSERR_NOMEM;
        default:
            return MMSYSERR_NODRIVER;
    }
}

}  // namespace

void set_sound_log_hook(SoundLogHook hook) {
    g_hook.store(hook);
    install_error_handler();
}

struct PcmOutput::Impl {
    snd_pcm_t* pcm = nullptr;
    DoneHandler on_done;
    size_t block_bytes = 0;
    size_t capacity = 0;
    std::vector<uint8_t> data;  // capacity blocks, allocated once at open
    std::vector<uint32_t> cookies;
    size_t head = 0;
    size_t count = 0;
    bool stopping = false;
    bool drop_request = false;
};

PcmOutput::PcmOutput() = default;

PcmOutput::~PcmOutput() {
    close();
}

int PcmOutput::open(const std::string& device, DoneHandler on_done, size_t block_bytes, size_t queue_blocks) {
    install_error_handler();
    if (block_bytes == 0 || block_bytes % 2 != 0 || queue_blocks == 0 || device.empty())
        return MMSYSERR_INVALPARAM;
    std::lock_guard guard(lock_);
    if (impl_) return MMSYSERR_ERROR;

    snd_pcm_t* pcm = nullptr;
    // Non-blocking, so that a device that stops draining can never hold up close().
    int err = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (err < 0) {
        log_line(1, "snd_pcm_open(%s) failed: %s", device.c_str(), snd_strerror(err));
        return open_error_code(err);
    }
    err = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                             kLatencyUs);
    if (err < 0) {
        log_line(1, "snd_pcm_set_params(%s) failed: %s", device.c_str(), snd_strerror(err));
        snd_pcm_close(pcm);
        return WAVERR_BADFORMAT;
    }

    auto impl = std::make_unique<Impl>();
    impl->pcm = pcm;
    impl->on_done = std::move(on_done);
    impl->block_bytes = block_bytes;
    impl->capacity = queue_blocks;
    impl->data.resize(block_bytes * queue_blocks);
    impl->cookies.resize(queue_blocks);
    impl_ = std::move(impl);
    feeder_ = std::thread([this] { feed(); });
    return MMSYSERR_NOERROR;
}

int PcmOutput::write(uint32_t cookie, const void* data, size_t bytes) {
    {
        std::lock_guard guard(lock_);
        if (!impl_ || impl_->stopping) return MMSYSERR_INVALHANDLE;
        if (bytes != impl_->block_bytes || !data) return MMSYSERR_INVALPARAM;
        if (impl_->count == impl_->capacity) return WAVERR_STILLPLAYING;
        size_t slot = (impl_->head + impl_->count) % impl_->capacity;
        memcpy(impl_->data.data() + slot * impl_->block_bytes, data, bytes);
        impl_->cookies[slot] = cookie;
        ++impl_->count;
    }
    wake_.notify_one();
    return MMSYSERR_NOERROR;
}

int PcmOutput::reset() {
    {
        std::lock_guard guard(lock_);
        if (!impl_ || impl_->stopping) return MMSYSERR_INVALHANDLE;
        impl_->head = 0;
        impl_->count = 0;
        impl_->drop_request = true;
    }
    wake_.notify_one();
    return MMSYSERR_NOERROR;
}

void PcmOutput::close() {
    std::thread feeder;
    {
        std::lock_guard guard(lock_);
        if (!impl_ || impl_->stopping) return;
        impl_->stopping = true;
        feeder = std::move(feeder_);
    }
    wake_.notify_one();
    if (feeder.joinable()) feeder.join();
    std::lock_guard guard(lock_);
    impl_.reset();
}

bool PcmOutput::stop_requested() const {
    std::lock_guard guard(lock_);
    return impl_->stopping;
}

bool PcmOutput::is_open() const {
    std::lock_guard guard(lock_);
    return impl_ && !impl_->stopping;
}

void PcmOutput::feed() {
    // impl_ stays in place until close() has joined this thread.
    Impl& im = *impl_;
    std::vector<uint8_t> block(im.block_bytes);
    const snd_pcm_uframes_t frames_per_block = im.block_bytes / 2;
    for (;;) {
        uint32_t cookie = 0;
        bool drop = false;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [&] { return im.stopping || im.drop_request || im.count > 0; });
            if (im.stopping) break;
            drop = im.drop_request;
            im.drop_request = false;
            if (!drop) {
                memcpy(block.data(), im.data.data() + im.head * im.block_bytes, im.block_bytes);
                cookie = im.cookies[im.head];
                im.head = (im.head + 1) % im.capacity;
                --im.count;
            }
        }
        if (drop) {
            snd_pcm_drop(im.pcm);
            snd_pcm_prepare(im.pcm);
            continue;
        }

        const uint8_t* at = block.data();
        snd_pcm_uframes_t left = frames_per_block;
        for (int attempt = 0; left > 0 && attempt < kWriteAttempts;) {
            snd_pcm_sframes_t n = snd_pcm_writei(im.pcm, at, left);
            if (n >= 0) {
                at += n * 2;
                left -= n;
                continue;
            }
            if (n == -EAGAIN) {
                if (stop_requested()) break;
                snd_pcm_wait(im.pcm, kWaitMs);
                continue;
            }
            ++attempt;
            int err = snd_pcm_recover(im.pcm, static_cast<int>(n), 1);
            if (err < 0) {
                log_line(1, "snd_pcm_writei() failed: %s", snd_strerror(err));
                break;
            }
            if (n == -EPIPE) log_line(5, "playback underrun recovered");
        }
        // A block the device would not take is still finished: it must not stay counted.
        if (im.on_done) im.on_done(cookie);
    }
    snd_pcm_drop(im.pcm);
    snd_pcm_close(im.pcm);
    im.pcm = nullptr;
}

}  // namespace plat
