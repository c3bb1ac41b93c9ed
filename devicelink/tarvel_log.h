// The library's daily log: "<root>log/tarvel-YYYYMMDD.log", one line per call, old files purged.
#pragma once

#include "platform/base/threads.h"

#include <cstdarg>
#include <cstdint>
#include <string>

namespace tarvel {

enum LogLevel { kLogError = 1, kLogWarning = 2, kLogPrompt = 3, kLogInfo = 4, kLogDetail = 5 };

const char* log_level_name(int level);

// One log over one root folder. The library uses the process-wide one (library_log()); tests
// make their own over a folder of their own.
class Log {
  public:
    // root: the folder holding "tarvel.ini" and "log/", with a trailing '/'.
    explicit Log(std::string root);
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void init();
    void write(int level, const char* name, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void vwrite(int level, const char* name, const char* format, va_list args);

    // Deletes the files (never folders) of `directory` last modified more than `days` days
    // before `now` (seconds since 1970); 0, or -1 when it is not a folder that can be listed.
    int clear_old_logs(const std::string& directory, int64_t now, int days);

    std::string log_dir() const { return root_ + "log"; }
    int keep_days() const { return keep_days_; }

  private:
    int _clear_log_dir(const std::string& directory, int64_t now, int days);

    plat::RecursiveLock lock_;
    const std::string root_;
    bool initialised_ = false;
    int day_record_ = 0;
    int keep_days_ = 7;
    char buffer_[32768];
};

// The process-wide log over plat::data_root(); made on first use and never destroyed, so lines
// written while the process ends still have somewhere to go.
Log& library_log();

void log_init();
void log_write(int level, const char* name, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The system's text for an errno-style code, without a line end; "" when the system has none.
std::string socket_error_text(int code);

// For "%s": absent texts print as `absent` (the log never sees a null pointer).
inline const char* text_or(const char* text, const char* absent = "") {
    return text ? text : absent;
}

}  // namespace tarvel
