#include "store/program_log.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/base/append_file.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/log_text.h"
#include "store/config.h"

namespace {

constexpr size_t kMessageBuffer = 2048;
constexpr int64_t kKeepSeconds = 604800;

// Keeps the lines of several threads apart and in the order they were stamped.
std::mutex& log_lock() {
    static std::mutex lock;
    return lock;
}

struct Date {
    int year, month, day;
    bool operator<=(const Date& o) const {
        if (year != o.year) return year < o.year;
        if (month != o.month) return month < o.month;
        return day <= o.day;
    }
};

Date local_date_of(int64_t unix_seconds) {
    static std::mutex lock;  // std::localtime shares one result buffer
    std::lock_guard<std::mutex> guard(lock);
    const std::time_t t = static_cast<std::time_t>(unix_seconds);
    const std::tm* tm = std::localtime(&t);
    if (!tm) return {1970, 1, 1};
    return {tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday};
}

// Only names the writer makes: "YYYY-MM-DD.log".
bool is_program_log_name(const std::string& name) {
    static const char pattern[] = "dddd-dd-dd.log";
    if (name.size() != sizeof(pattern) - 1) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (pattern[i] == 'd') {
            if (name[i] < '0' || name[i] > '9') return false;
        } else if (name[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ProgramLogFolder() {
    return plat::data_root() + "log/";
}

void WriteLog(const char* format, ...) {
    try {
        char message[kMessageBuffer];
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(message, sizeof message, format, args);
        va_end(args);
        if (n < 0) return;
        // Messages carry texts from boxes, files and the user: none of them may end a line early
        // or forge one, whatever the caller formatted in.
        if (m_Config.m_Log != 0) AppendLogFile(plat::escape_log_message(message));
    } catch (...) {
        // A log line is never worth the caller's work.
    }
}

void AppendLogFile(const std::string& message) {
    std::lock_guard<std::mutex> guard(log_lock());
    const plat::LocalTime t = plat::local_time();
    char name[64];
    std::snprintf(name, sizeof name, "%02d-%02d-%02d.log", t.year, t.month, t.day);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d %02d:%02d:%02d %03d    ", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond);
    // Kept open between lines (a burst of call reports writes several lines each); a line after
    // the file was moved away or removed goes to a new file under its name.
    static plat::AppendFile& file = []() -> plat::AppendFile& {
        auto* f = new plat::AppendFile;
        f->follow_name_at_once();
        return *f;
    }();
    if (!file.open(ProgramLogFolder(), name)) return;
    const std::string line = stamp + message;
    file.append(line.data(), line.size());
}

void PurgeOldLogs() {
    const Date cutoff = local_date_of(plat::clock().unix_seconds() - kKeepSeconds);
    const std::string folder = ProgramLogFolder();
    for (const plat::DirEntry& entry : plat::list_dir(folder)) {
        if (entry.is_dir || !is_program_log_name(entry.name)) continue;
        if (local_date_of(entry.mtime) <= cutoff) plat::remove_file(folder + entry.name);
    }
}
