#include "devicelink/sound_device.h"

#include "devicelink/tarvel_log.h"

using tarvel::kLogDetail;
using tarvel::kLogError;
using tarvel::kLogInfo;
using tarvel::log_write;
#include "devicelink/voice_settings.h"

namespace Sound {

namespace {
const char* const kName = "audio";

void log_sound_layer(int level, const char* text) {
    log_write(level, kName, "%s", text);
}
}  // namespace

std::string mmsys_error_text(int code) {
    static const char* const texts[] = {
        "MMSYSERR_NOERROR : no error",
        "MMSYSERR_ERROR : unspecified error",
        "MMSYSERR_BADDEVICEID : device ID out of range",
        "MMSYSERR_NOTENABLED : driver failed enable",
        "MMSYSERR_ALLOCATED : device already allocated",
        "MMSYSERR_INVALHANDLE : device handle is invalid",
        "MMSYSERR_NODRIVER : no device driver present",
        "MMSYSERR_NOMEM : memory allocation error",
        "MMSYSERR_NOTSUPPORTED : function isn't supported",
        "MMSYSERR_BADERRNUM : error value out of range",
        "MMSYSERR_INVALFLAG : invalid flag passed",
        "MMSYSERR_INVALPARAM : invalid parameter passed",
        "MMSYSERR_HANDLEBUSY : handle being used",
        "MMSYSERR_INVALIDALIAS : specified alias not found",
        "MMSYSERR_BADDB : bad registry database",
        "MMSYSERR_KEYNOTFOUND : registry key not found",
        "MMSYSERR_READERROR : registry read error",
        "MMSYSERR_WRITEERROR : registry write error",
        "MMSYSERR_DELETEERROR : registry delete error",
        "MMSYSERR_VALNOTFOUND : registry value not found",
        "MMSYSERR_NODRIVERCB : driver does not call DriverCallback",
        "MMSYSERR_MOREDATA : more data to be returned",
    };
    static const char* const wave_texts[] = {
        "WAVERR_BADFORMAT : Attempted to open with an unsupported waveform-audio format",
        "WAVERR_STILLPLAYING : still something playing",
        "WAVERR_UNPREPARED : header not prepared",
        "WAVERR_SYNC : device is synchronous",
    };
    if (code >= 0 && code <= 21) return texts[code];
    if (code >= 32 && code <= 35) return wave_texts[code - 32];
    return std::to_string(code) + " : unknown error code";
}

CSoundDevice::CSoundDevice() : busy_line_(kLogError, kName) {}

CSoundDevice::~CSoundDevice() {
    close();
}

bool CSoundDevice::open() {
    return open(sound_device_name());
}

bool CSoundDevice::open(const std::string& device_name) {
    log_write(kLogInfo, kName, "%s", "open");
    plat::set_sound_log_hook(log_sound_layer);
    std::lock_guard guard(lock_);
    read_ = write_ = 0;
    if (open_) return true;  // one output per device; a second open keeps the first
    ++generation_;
    int result = output_.open(
        device_name,
        [this](uint32_t tag) {
            // The completion arrives on the feeder thread; nothing may escape into it.
            try {
                OnWaveOutCallBack(tag);
            } catch (...) {
                log_write(kLogError, kName, "%s() pSound->OnWaveOutCallBack() exception!",
                          "ProcWaveOutCallBack");
            }
        },
        kBlockBytes, kHeaders - 1);
    if (result == plat::MMSYSERR_BADDEVICEID) {
        log_write(kLogError, kName, "%s() failed: no audio output device", "waveOutGetNumDevs");
        return false;
    }
    if (result != plat::MMSYSERR_NOERROR) {
        log_write(kLogError, kName, "%s() failed: %s", "waveOutOpen", mmsys_error_text(result).c_str());
        return false;
    }
    open_ = true;
    return true;
}

bool CSoundDevice::full_locked() const {
    return read_ - write_ == 1 || write_ - read_ == kHeaders - 1;
}

bool CSoundDevice::play(const void* block) {
    std::lock_guard guard(lock_);
    if (!open_ || full_locked()) {
        busy_line_.write("%s() but fifo busy!", "play");
        return false;
    }
    int result = output_.write(tag_locked(write_), block, kBlockBytes);
    if (result != plat::MMSYSERR_NOERROR) {
        // Not taken by the output: it will never be reported done, so it must not be counted.
        log_write(kLogError, kName, "%s() failed: %s", "waveOutWrite", mmsys_error_text(result).c_str());
        return true;
    }
    write_ = write_ == kHeaders - 1 ? 0 : write_ + 1;
    return true;
}

bool CSoundDevice::play_stop() {
    busy_line_.flush();
    log_write(kLogInfo, kName, "%s()", "play_stop");
    std::lock_guard guard(lock_);
    if (!open_) return false;
    int result = output_.reset();
    if (result != plat::MMSYSERR_NOERROR)
        log_write(kLogError, kName, "%s() failed: %s", "waveOutReset", mmsys_error_text(result).c_str());
    read_ = write_ = 0;
    ++generation_;
    return true;
}

void CSoundDevice::close() {
    busy_line_.flush();
    log_write(kLogInfo, kName, "%s()", "close");
    {
        std::lock_guard guard(lock_);
        if (!open_) return;
        open_ = false;
        read_ = write_ = 0;
        ++generation_;
    }
    // Joins the feeder; its last completion may be waiting for our lock, so it is not held.
    output_.close();
}

bool CSoundDevice::is_open() const {
    std::lock_guard guard(lock_);
    return open_;
}

void CSoundDevice::OnWaveOutCallBack(uint32_t header_tag) {
    std::lock_guard guard(lock_);
    if (!open_ || header_tag >> 16 != (generation_ & 0xFFFF)) return;
    if (static_cast<int>(header_tag & 0xFFFF) != read_ || read_ == write_) return;
    read_ = read_ == kHeaders - 1 ? 0 : read_ + 1;
}

int CSoundDevice::queued() const {
    std::lock_guard guard(lock_);
    return read_ <= write_ ? write_ - read_ : write_ - read_ + kHeaders;
}

}  // namespace Sound
