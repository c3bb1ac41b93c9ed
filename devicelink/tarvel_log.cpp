#include "devicelink/tarvel_log.h"

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/profile.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

namespace tarvel {

namespace {
constexpr int kDefaultKeepDays = 7;
constexpr int64_t kSecondsPerDay = 86400;

// Decimal digits of a number, zero-padded to at least `width` ("%0*lu"); answers the end.
char* put_number(char* out, unsigned long value, int width) {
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

Log::~Log() {
    close_day_file();
    if (watch_fd_ >= 0) ::close(watch_fd_);
}

void Log::close_day_file() {
    if (fd_ >= 0) ::close(fd_);
    if (dir_fd_ >= 0) ::close(dir_fd_);
    if (watch_ >= 0) ::inotify_rm_watch(watch_fd_, watch_);
    fd_ = dir_fd_ = watch_ = -1;
}

bool Log::same_file_by_name() const {
    // Without asking for the file's times: once they are asked, the file system stamps every
    // following write with a fine-grained time, which costs more than the write itself.
    struct statx by_name {};
    return ::statx(dir_fd_, fd_name_, AT_STATX_DONT_SYNC, STATX_INO, &by_name) == 0 &&
           makedev(by_name.stx_dev_major, by_name.stx_dev_minor) == fd_device_ &&
           by_name.stx_ino == fd_inode_;
}

bool Log::file_in_place() {
    if (watch_ >= 0) {
        // The watch reports a rename, a removal or a change of attributes at once; without one
        // the file is still where it was opened, and no look-up is needed.
        char events[4096];
        if (::read(watch_fd_, events, sizeof events) <= 0) return true;
        while (::read(watch_fd_, events, sizeof events) > 0) {
        }
    }
    return same_file_by_name();
}

int Log::day_file(const plat::LocalTime& now) {
    char file_name[64];
    std::snprintf(file_name, sizeof file_name, "tarvel-%04d%02d%02d.log", now.year, now.month, now.day);
    // Someone may have moved or deleted the file (rotation by hand, a cleaner): lines then go to
    // a new file under the day's name, as they would with a file opened for every line.
    if (fd_ >= 0 && std::strcmp(file_name, fd_name_) == 0 && file_in_place()) return fd_;
    close_day_file();
    dir_fd_ = ::open(log_dir().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd_ < 0) return -1;
    // O_APPEND: every line lands at the end, also when another process appends to the file.
    const int fd = ::openat(dir_fd_, file_name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    struct statx opened {};
    if (fd < 0 || ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_INO, &opened) != 0) {
        if (fd >= 0) ::close(fd);
        close_day_file();
        return -1;
    }
    fd_ = fd;
    std::memcpy(fd_name_, file_name, sizeof fd_name_);
    fd_device_ = makedev(opened.stx_dev_major, opened.stx_dev_minor);
    fd_inode_ = opened.stx_ino;

    if (watch_fd_ < 0) watch_fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_fd_ >= 0) {
        const std::string path = log_dir() + "/" + file_name;
        watch_ = ::inotify_add_watch(watch_fd_, path.c_str(), IN_MOVE_SELF | IN_DELETE_SELF | IN_ATTRIB);
        // Moved away before the watch was set: then the name is looked up for every line.
        if (watch_ >= 0 && !same_file_by_name()) {
            ::inotify_rm_watch(watch_fd_, watch_);
            watch_ = -1;
        }
    }
    return fd_;
}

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

    const int fd = day_file(now);
    if (fd < 0) return;
    const int length = std::vsnprintf(buffer_, sizeof buffer_, format, args);
    if (length < 0 || static_cast<size_t>(length) >= sizeof buffer_) return;

    // "%d-%02d-%02d %02d:%02d:%02d  %lu  %-21s   %s   %s\n", put together by hand and written
    // in one call: the line goes out for every message received, and the formatter and extra
    // copies cost more than the rest of it.
    char stamp[64];
    char* at = stamp;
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
    const size_t column_length = std::strlen(column);
    char tail[40];  // the column's padding, the tag and the blanks around it
    char* t = tail;
    for (size_t width = column_length; width < 21; ++width) *t++ = ' ';
    std::memcpy(t, "   ", 3);
    std::memcpy(t + 3, log_level_name(level), 4);
    std::memcpy(t + 7, "   ", 3);
    t += 10;
    iovec parts[] = {{stamp, static_cast<size_t>(at - stamp)},
                     {const_cast<char*>(column), column_length},
                     {tail, static_cast<size_t>(t - tail)},
                     {buffer_, std::strlen(buffer_)},  // up to a NUL the message may hold, as "%s" would
                     {const_cast<char*>("\n"), 1}};
    size_t total = 0;
    for (const iovec& part : parts) total += part.iov_len;
    // One write per line, nothing held back in a buffer: a crash loses no line written before it.
    ssize_t n;
    do n = ::writev(fd, parts, 5);
    while (n < 0 && errno == EINTR);
    if (n < 0 || static_cast<size_t>(n) == total) return;  // a full disk loses the line, as before
    // Cut short (a signal, a nearly full disk): the rest goes after it.
    std::string rest;
    for (const iovec& part : parts) rest.append(static_cast<const char*>(part.iov_base), part.iov_len);
    for (size_t done = static_cast<size_t>(n); done < rest.size();) {
        n = ::write(fd, rest.data() + done, rest.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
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
