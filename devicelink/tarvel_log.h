// The library's daily log: "<root>log/tarvel-YYYYMMDD.log", one line per call, old files purged.
#pragma once

#include "platform/base/append_file.h"
#include "platform/base/clock.h"
#include "platform/base/threads.h"

#include <cstdarg>
#include <cstdint>
#include <mutex>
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

    ~Log();

    void init();
    void write(int level, const char* name, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void vwrite(int level, const char* name, const char* format, va_list args);

    // Deletes the files (never folders) of `directory` last modified more than `days` days
    // before `now` (seconds since 1970); 0, or -1 when it is not a folder that can be listed.
    int clear_old_logs(const std::string& directory, int64_t now, int days);

    const std::string& log_dir() const { return log_dir_; }
    int keep_days() const { return keep_days_; }

  private:
    int _clear_log_dir(const std::string& directory, int64_t now, int days);

    plat::RecursiveLock lock_;
    const std::string root_;
    const std::string log_dir_;
    bool initialised_ = false;
    int day_record_ = 0;
    int keep_days_ = 7;
    // A line: its stamp and column (a name is cut at kColumnMax), a message of less than
    // kMessageMax bytes, the line end.
    static constexpr size_t kColumnMax = 256;
    static constexpr int kMessageMax = 32768;
    char line_[64 + kColumnMax + 16 + kMessageMax + 1];
    // Kept open between lines: opening and closing the file for every line cost more than the
    // rest of the library's work on a call report.
    plat::AppendFile file_;
    int file_date_ = -1;  // yyyymmdd of file_name_
    char file_name_[64]{};
};

// A line that a fault can repeat many times a second (a sound device refusing every block): the
// first is written, then at most one per interval, each telling how many times it happened since
// the line before it; flush() writes the count still open. Safe to use from several threads.
class RepeatedLine {
  public:
    // log: the log written to; nullptr for the process-wide one.
    RepeatedLine(int level, const char* name, uint32_t interval_ms = 1000, Log* log = nullptr);
    RepeatedLine(const RepeatedLine&) = delete;
    RepeatedLine& operator=(const RepeatedLine&) = delete;

    // One occurrence (texts of up to 1023 bytes).
    void write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes the last text written with the count of occurrences held back since, if any.
    void flush();

  private:
    Log& log();

    std::mutex lock_;
    const int level_;
    const char* const name_;
    const uint32_t interval_ms_;
    Log* const log_;
    bool written_ = false;
    uint32_t last_written_ms_ = 0;
    int held_ = 0;
    std::string last_text_;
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
