#include "platform/base/safe_copy.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace plat {
namespace {

// One pipe per thread, so concurrent copies never mix their bytes. Both ends are non-blocking:
// a copy only ever writes into an empty pipe at most its capacity, so nothing should wait, and
// if something unexpected fills it we fail instead of hanging.
class CopyPipe {
  public:
    ~CopyPipe() { close_fds(); }

    bool ready() {
        // A forked child inherits the parent's pipe; sharing it would mix the two processes' bytes.
        if (fds_[0] >= 0 && owner_ != ::getpid()) close_fds();
        if (fds_[0] >= 0) return true;
        if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
            fds_[0] = fds_[1] = -1;
            return false;
        }
        owner_ = ::getpid();
        int size = ::fcntl(fds_[1], F_GETPIPE_SZ);
        capacity_ = size > 0 ? static_cast<size_t>(size) : 4096;
        return true;
    }

    int read_end() const { return fds_[0]; }
    int write_end() const { return fds_[1]; }
    size_t capacity() const { return capacity_; }

    // Empties the pipe after a failed copy, so the next copy starts clean.
    void drain() {
        char scratch[4096];
        for (;;) {
            ssize_t got = ::read(fds_[0], scratch, sizeof scratch);
            if (got > 0) continue;
            if (got < 0 && errno == EINTR) continue;
            break;
        }
    }

  private:
    void close_fds() {
        if (fds_[0] >= 0) ::close(fds_[0]);
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[0] = fds_[1] = -1;
    }

    int fds_[2] = {-1, -1};
    pid_t owner_ = 0;
    size_t capacity_ = 0;
};

thread_local CopyPipe t_pipe;

// The kernel reads src for write(2) and writes dst for read(2); either answers EFAULT for a bad
// address instead of raising a fault in our process.
bool copy_through_pipe(void* dst, const void* src, size_t n) {
    if (n == 0) return true;
    if (!t_pipe.ready()) return false;
    auto* out = static_cast<char*>(dst);
    const auto* in = static_cast<const char*>(src);
    size_t done = 0;
    while (done < n) {
        size_t chunk = std::min(n - done, t_pipe.capacity());
        ssize_t put = ::write(t_pipe.write_end(), in + done, chunk);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            t_pipe.drain();
            return false;
        }
        size_t got = 0;
        while (got < static_cast<size_t>(put)) {
            ssize_t r = ::read(t_pipe.read_end(), out + done + got, static_cast<size_t>(put) - got);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) {
                t_pipe.drain();
                return false;
            }
            got += static_cast<size_t>(r);
        }
        done += got;
    }
    return true;
}

}  // namespace

bool safe_write(void* dst, const void* src, size_t n) {
    return copy_through_pipe(dst, src, n);
}

bool safe_read(void* dst, const void* src, size_t n) {
    return copy_through_pipe(dst, src, n);
}

}  // namespace plat
