#include "platform/base/single_instance.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace plat {
namespace {

bool usable_runtime_dir(const char* path) {
    struct stat st {};
    return path && path[0] == '/' && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(path, W_OK | X_OK) == 0;
}

// A folder only we may use: anyone who could create or swap files in it could hold our lock
// or point the lock file elsewhere.
bool private_dir(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::string runtime_dir() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (usable_runtime_dir(xdg)) {
        std::string dir = xdg;
        if (dir.back() != '/') dir += '/';
        return dir;
    }
    std::string fallback = "/tmp/pellith-" + std::to_string(::getuid());
    return private_dir(fallback) ? fallback + "/" : std::string();
}

SingleInstance::~SingleInstance() {
    release();
}

bool SingleInstance::acquire(const std::string& name) {
    if (fd_ >= 0) return true;
    if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    std::string dir = runtime_dir();
    if (dir.empty()) return false;
    std::string path = dir + name + ".lock";
    // Close-on-exec: a program we start must not keep our lock alive after we exit.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SingleInstance::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor drops the lock; the file stays for the next owner
    fd_ = -1;
}

}  // namespace plat
