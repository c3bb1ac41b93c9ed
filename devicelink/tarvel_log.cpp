#include "devicelink/tarvel_log.h"

#include "platform/base/append_file.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/profile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

namespace tarvel {

namespace {
constexpr int kDefaultKeepDays = 7;
constexpr int64_t kSecondsPerDay = 86400;

// Decimal digits of a number, zero-padded to at least `width` ("%0*lu"); answers the end.
char* put_number(char* out, unsigned long long value, int width) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = n; pad < width; ++pad) *out++ = '0';
    while (n > 0) *out++ = digits[--n];
    return out;
}

// True when every conversion of `format` is a plain %s, %d, %i or %u (with l or ll) or %%:
// those are put together by format_plain, at a fraction of the formatter's cost.
bool plain_format(const char* format) {
    for (const char* at = std::strchr(format, '%'); at; at = std::strchr(at, '%')) {
        ++at;
        if (*at == '%') {
            ++at;
            continue;
        }
        if (*at == 'l') ++at;
        if (*at == 'l') ++at;
        if (*at != 's' && *at != 'd' && *at != 'i' && *at != 'u') return false;
        ++at;
    }
    return true;
}

// `format` (a plain_format) as vsnprintf writes it into `out`; its length, or -1 when it needs
// `room` bytes or more (out then holds a part of it).
int format_plain(char* out, size_t room, const char* format, va_list args) {
    char* at = out;
    char* const end = out + room;
    while (*format) {
        const char* percent = std::strchr(format, '%');
        const size_t literal = percent ? static_cast<size_t>(percent - format) : std::strlen(format);
        if (literal >= static_cast<size_t>(end - at)) return -1;
        std::memcpy(at, format, literal);
        at += literal;
        if (!percent) break;
        format = percent + 1;
        int longs = 0;
        while (*format == 'l') ++longs, ++format;
        const char conversion = *format++;
        if (conversion == '%') {
            if (end - at <= 1) return -1;
            *at++ = '%';
        } else if (conversion == 's') {
            const char* text = va_arg(args, const char*);
            if (!text) text = "(null)";
            const size_t length = ::strnlen(text, static_cast<size_t>(end - at));
            if (length >= static_cast<size_t>(end - at)) return -1;
            std::memcpy(at, text, length);
            at += length;
        } else {
            unsigned long long value;
            bool negative = false;
            if (conversion == 'u') {
                value = longs == 0 ? va_arg(args, unsigned) : longs == 1 ? va_arg(args, unsigned long)
                                                                         : va_arg(args, unsigned long long);
            } else {
                const long long signed_value = longs == 0   ? va_arg(args, int)
                                               : longs == 1 ? va_arg(args, long)
                                                            : va_arg(args, long long);
                negative = signed_value < 0;
                value = negative ? 0 - static_cast<unsigned long long>(signed_value)
                                 : static_cast<unsigned long long>(signed_value);
            }
            char digits[24];
            const size_t n = static_cast<size_t>(put_number(digits, value, 1) - digits);
            if (n + (negative ? 1 : 0) >= static_cast<size_t>(end - at)) return -1;
            if (negative) *at++ = '-';
            std::memcpy(at, digits, n);
            at += n;
        }
    }
    if (at >= end) return -1;
    *at = 0;
    return static_cast<int>(at - out);
}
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

Log::Log(std::string root) : root_(std::move(root)), log_dir_(root_ + "log") {}

Log::~Log() = default;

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

    // Someone may have moved or deleted the file (rotation by hand, a cleaner): lines then go to
    // a new file under the day's name, as they would with a file opened for every line.
    const int date = (now.year * 100 + now.month) * 100 + now.day;
    if (date != file_date_) {
        std::snprintf(file_name_, sizeof file_name_, "tarvel-%04d%02d%02d.log", now.year, now.month, now.day);
        file_date_ = date;
    }
    if (!file_.open(log_dir(), file_name_)) return;

    // "%d-%02d-%02d %02d:%02d:%02d  %lu  %-21s   %s   %s\n", put together by hand in one buffer
    // and written in one call: the line goes out for every message received, and the formatter,
    // extra copies and a gathered write cost more than the rest of it.
    char* at = line_;
    if (now.year < 0) *at++ = '-';
    at = put_number(at, static_cast<unsigned long>(now.year < 0 ? -now.year : now.year), 1);
    *at++ = '-';
    at = put_number(at, static_cast<unsigned long>(now.month), 2);
    *at++ = '-';
    at = put_number(at, static_cast<unsigned long>(now.day), 2);
    *at++ = ' ';
    at = put_number(at, static_cast<unsigned long>(now.hour), 2);
    *at++ = ':';
    at = put_number(at, static_cast<unsigned long>(now.minute), 2);
    *at++ = ':';
    at = put_number(at, static_cast<unsigned long>(now.second), 2);
    *at++ = ' ';
    *at++ = ' ';
    at = put_number(at, plat::current_thread_id(), 1);
    *at++ = ' ';
    *at++ = ' ';
    const char* column = text_or(name);
    size_t column_length = ::strnlen(column, kColumnMax);
    std::memcpy(at, column, column_length);
    at += column_length;
    for (; column_length < 21; ++column_length) *at++ = ' ';
    std::memcpy(at, "   ", 3);
    std::memcpy(at + 3, log_level_name(level), 4);
    std::memcpy(at + 7, "   ", 3);
    at += 10;

    if (plain_format(format)) {
        const int length = format_plain(at, kMessageMax, format, args);
        if (length < 0) return;
        at += length;  // its texts were taken up to their NUL
    } else {
        const int length = std::vsnprintf(at, kMessageMax, format, args);
        if (length < 0 || length >= kMessageMax) return;
        at += std::strlen(at);  // up to a NUL the message may hold, as "%s" would
    }
    *at++ = '\n';
    // One write per line, nothing held back in a buffer: a crash loses no line written before it.
    // A full disk loses the line, as before.
    file_.append(line_, static_cast<size_t>(at - line_));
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

RepeatedLine::RepeatedLine(int level, const char* name, uint32_t interval_ms, Log* log)
    : level_(level), name_(name), interval_ms_(interval_ms), log_(log) {}

Log& RepeatedLine::log() {
    return log_ ? *log_ : library_log();
}

void RepeatedLine::write(const char* format, ...) {
    std::lock_guard<std::mutex> guard(lock_);
    const uint32_t now = plat::tick_count();
    // Unsigned difference: right also across the tick's wrap.
    if (written_ && now - last_written_ms_ < interval_ms_) {
        ++held_;
        return;
    }
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    last_text_ = text;
    if (held_ > 0)
        log().write(level_, name_, "%s (%d times since the last line)", text, held_ + 1);
    else
        log().write(level_, name_, "%s", text);  // the line as it is, when it is not a repeat
    written_ = true;
    last_written_ms_ = now;
    held_ = 0;
}

void RepeatedLine::flush() {
    std::lock_guard<std::mutex> guard(lock_);
    if (held_ == 0) return;
    if (held_ == 1)
        log().write(level_, name_, "%s (once since the last line)", last_text_.c_str());
    else
        log().write(level_, name_, "%s (%d times since the last line)", last_text_.c_str(), held_);
    held_ = 0;
    last_written_ms_ = plat::tick_count();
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
