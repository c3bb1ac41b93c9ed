#include "devicelink/tarvel_log.h"

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/profile.h"

#include <cstdio>
#include <mutex>
#include <system_error>

namespace tarvel {

namespace {
constexpr int kDefaultKeepDays = 7;
constexpr int64_t kSecondsPerDay = 86400;
}  // namespace

const char* log_level_name(int level) {
    switch (level) {
        case kLogError:
            return "err ";
        case kLogWarning:
            return "warn";
        case kLogPrompt:
            return "pmt ";
        default:
            return "    ";
    }
}

Log::Log(std::string root) : root_(std::move(root)) {}

void Log::init() {
    std::lock_guard<plat::RecursiveLock> guard(lock_);
    if (initialised_) return;
    day_record_ = 0;

    const std::string ini = root_ + "tarvel.ini";
    int days = plat::profile_get_int("log", "keep_days", -1, ini);
    if (days == -1) {
        days = kDefaultKeepDays;
        plat::profile_write_string("log", "keep_days", std::to_string(days), ini);
    }
    keep_days_ = days;
    plat::make_dirs(log_dir());

    initialised_ = true;
    day_record_ = plat::local_time().day;
    clear_old_logs(log_dir(), plat::clock().unix_seconds(), keep_days_);
}

void Log::write(int level, const char* name, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vwrite(level, name, format, args);
    va_end(args);
}

void Log::vwrite(int level, const char* name, const char* format, va_list args) {
    std::lock_guard<plat::RecursiveLock> guard(lock_);
    if (!initialised_) init();

    const plat::LocalTime now = plat::local_time();
    if (now.day != day_record_) {
        // Recorded before the purge so that the purge's own lines don't start another one.
        day_record_ = now.day;
        clear_old_logs(log_dir(), plat::clock().unix_seconds(), keep_days_);
    }

    char file_name[64];
    std::snprintf(file_name, sizeof file_name, "/tarvel-%04d%02d%02d.log", now.year, now.month, now.day);
    std::FILE* file = std::fopen((log_dir() + file_name).c_str(), "a");
    if (!file) return;
    const int length = std::vsnprintf(buffer_, sizeof buffer_, format, args);
    if (length >= 0 && static_cast<size_t>(length) < sizeof buffer_) {
        std::fprintf(file, "%d-%02d-%02d %02d:%02d:%02d  %lu  %-21s   %s   %s\n", now.year, now.month,
                     now.day, now.hour, now.minute, now.second, plat::current_thread_id(), text_or(name),
                     log_level_name(level), buffer_);
    }
    std::fclose(file);
}

int Log::clear_old_logs(const std::string& directory, int64_t now, int days) {
    if (!plat::is_dir(directory)) return -1;
    return _clear_log_dir(directory, now, days);
}

int Log::_clear_log_dir(const std::string& directory, int64_t now, int days) {
    const std::vector<plat::DirEntry> entries = plat::list_dir(directory);
    // list_dir() answers an empty list also when the folder can't be read: tell the two apart.
    if (entries.empty() && !plat::is_dir(directory)) return -1;
    for (const plat::DirEntry& entry : entries) {
        const std::string full = directory + "/" + entry.name;
        write(kLogDetail, nullptr, "%s() full file = %s @%d", "_clear_log_dir", full.c_str(), 321);
        if (!entry.is_dir && entry.mtime + days * kSecondsPerDay < now) plat::remove_file(full);
    }
    return 0;
}

Log& library_log() {
    static Log* const log = new Log(plat::data_root());
    return *log;
}

void log_init() {
    library_log().init();
}

void log_write(int level, const char* name, const char* format, ...) {
    va_list args;
    va_start(args, format);
    library_log().vwrite(level, name, format, args);
    va_end(args);
}

std::string socket_error_text(int code) {
    std::string text = std::system_category().message(code);
    if (text.rfind("Unknown error", 0) == 0) return "";
    // The system's texts may end in a line end, which would split the log line around them.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace tarvel
