#include "platform/base/append_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace plat {

AppendFile::~AppendFile() {
    close();
    if (watcher_.joinable()) {
        const uint64_t one = 1;
        while (::write(wake_fd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
        watcher_.join();
    }
    if (watch_fd_ >= 0) ::close(watch_fd_);
    if (wake_fd_ >= 0) ::close(wake_fd_);
}

void AppendFile::close() {
    if (watch_ >= 0) ::inotify_rm_watch(watch_fd_, watch_);
    if (fd_ >= 0) ::close(fd_);
    if (dir_fd_ >= 0) ::close(dir_fd_);
    fd_ = dir_fd_ = watch_ = -1;
    name_.clear();
}

bool AppendFile::same_file_by_name() const {
    // Without asking for the file's times: once they are asked, the file system stamps every
    // following write with a fine-grained time, which costs more than the write itself.
    struct statx by_name {};
    return ::statx(dir_fd_, name_.c_str(), AT_STATX_DONT_SYNC, STATX_INO, &by_name) == 0 &&
           makedev(by_name.stx_dev_major, by_name.stx_dev_minor) == device_ && by_name.stx_ino == inode_;
}

bool AppendFile::in_place() {
    // Without a watch word the file is still where it was opened; a word about an earlier file
    // (its watch's removal) only costs one look-up. The word is looked at before it is cleared:
    // an exchange for every line would cost a locked bus cycle.
    if (watch_ >= 0 && (!changed_.load(std::memory_order_relaxed) ||
                        !changed_.exchange(false, std::memory_order_acquire)))
        return true;
    return same_file_by_name();
}

bool AppendFile::open(std::string_view folder, std::string_view name) {
    if (fd_ >= 0 && name == name_ && folder == folder_ && (at_once_ ? same_file_by_name() : in_place()))
        return true;
    close();
    folder_ = folder;
    name_ = name;
    dir_fd_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd_ < 0) return false;
    // O_APPEND: every line lands at the end, also when another process appends to the file.
    const int fd = ::openat(dir_fd_, name_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    struct statx opened {};
    if (fd < 0 || ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_INO, &opened) != 0) {
        if (fd >= 0) ::close(fd);
        close();
        return false;
    }
    fd_ = fd;
    device_ = makedev(opened.stx_dev_major, opened.stx_dev_minor);
    inode_ = opened.stx_ino;
    watch(folder_ + "/" + name_);
    return true;
}

void AppendFile::watch(const std::string& path) {
    if (at_once_) return;
    if (watch_fd_ < 0) {
        watch_fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        wake_fd_ = ::eventfd(0, EFD_CLOEXEC);
        if (watch_fd_ < 0 || wake_fd_ < 0) return;
        try {
            watcher_ = std::thread([this] { watch_thread(); });
        } catch (const std::system_error&) {  // no thread to be had: names are looked up instead
        }
    }
    if (!watcher_.joinable()) return;
    watch_ = ::inotify_add_watch(watch_fd_, path.c_str(), IN_MOVE_SELF | IN_DELETE_SELF | IN_ATTRIB);
    // Moved away before the watch was set: then the name is looked up before every append.
    if (watch_ >= 0 && !same_file_by_name()) {
        ::inotify_rm_watch(watch_fd_, watch_);
        watch_ = -1;
    }
}

void AppendFile::watch_thread() {
    pollfd fds[] = {{watch_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    alignas(inotify_event) char events[4096];
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        if (fds[0].revents & (POLLERR | POLLNVAL)) return;
        while (::read(watch_fd_, events, sizeof events) > 0) {
        }
        changed_.store(true, std::memory_order_release);
    }
}

bool AppendFile::append(const char* data, size_t size) {
    if (fd_ < 0) return false;
    for (const char* end = data + size; data < end;) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(end - data));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
    }
    return true;
}

}  // namespace plat
