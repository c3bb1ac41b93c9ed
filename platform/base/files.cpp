#include "platform/base/files.h"
#include "platform/base/clock.h"

#include <stdio.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace plat {
namespace {

std::string with_slash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string current_dir() {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

bool write_all(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t put = ::write(fd, data, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

// Copies from into a new temporary file beside to; returns its path, empty on failure.
std::string copy_to_temporary(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return {};
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return {};
    }
    std::string temp = to + ".tmpXXXXXX";
    int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        ::close(in);
        return {};
    }
    bool ok = true;
    char buf[65536];
    for (;;) {
        ssize_t got = ::read(in, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        if (!write_all(out, buf, static_cast<size_t>(got))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    ok = ok && ::fchmod(out, st.st_mode & 07777) == 0 && ::fsync(out) == 0;
    if (::close(out) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

}  // namespace

std::string parent_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string program_dir() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return with_slash(current_dir());
    std::string exe(buf, static_cast<size_t>(n));
    return with_slash(parent_of(exe));
}

std::string data_root() {
    return data_root_of(program_dir());
}

std::string data_root_of(const std::string& programDir) {
    std::string root;
    const char* over = std::getenv("PELLITH_DATA_DIR");
    if (over && *over) {
        root = over;
        if (root[0] != '/') root = with_slash(current_dir()) + root;
    } else {
        root = programDir;
        if (file_exists(root + kInstallMark) || ::access(root.c_str(), W_OK | X_OK) != 0) {
            const char* xdg = std::getenv("XDG_DATA_HOME");
            const char* home = std::getenv("HOME");
            if (xdg && xdg[0] == '/')
                root = with_slash(xdg) + "pellith";
            else
                root = with_slash(home && *home ? home : current_dir()) + ".local/share/pellith";
        }
    }
    root = with_slash(root);
    // Asked for by every log line: one look instead of a folder made for each part of the path.
    if (!is_dir(root)) make_dirs(root);
    return root;
}

bool make_dirs(const std::string& path) {
    if (path.empty()) return false;
    for (size_t pos = path.find('/', 1);; pos = path.find('/', pos + 1)) {
        std::string part = path.substr(0, pos);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (pos == std::string::npos) break;
    }
    return is_dir(path);
}

std::vector<DirEntry> list_dir(const std::string& path) {
    std::vector<DirEntry> entries;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return entries;
    std::string prefix = with_slash(path);
    while (struct dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        DirEntry entry;
        entry.name = name;
        struct stat st {};
        if (::stat((prefix + name).c_str(), &st) == 0) {
            entry.is_dir = S_ISDIR(st.st_mode);
            entry.mtime = st.st_mtim.tv_sec;
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool is_dir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_writable(const std::string& path) {
    // Like a read-only attribute: no write bit counts even for a user the system lets write (root).
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

int64_t file_mtime(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtim.tv_sec) : -1;
}

int64_t file_size(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

bool remove_file(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool move_file(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
    if (!copy_file(from, to)) return false;
    if (::unlink(from.c_str()) == 0) return true;
    ::unlink(to.c_str());  // the source stays, so don't leave a second copy behind
    return false;
}

bool copy_file(const std::string& from, const std::string& to, bool fail_if_exists) {
    std::string temp = copy_to_temporary(from, to);
    if (temp.empty()) return false;
    // link() refuses an existing name atomically, so a racing writer of `to` is never overwritten.
    bool ok =
        fail_if_exists ? ::link(temp.c_str(), to.c_str()) == 0 : ::rename(temp.c_str(), to.c_str()) == 0;
    if (fail_if_exists || !ok) ::unlink(temp.c_str());
    return ok;
}

std::string set_aside(const std::string& path, const std::string& why) {
    const LocalTime t = local_time();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    const std::string base = path + "." + why + stamp;
    for (int n = 1; n < 100; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // Never over an earlier file kept for inspection; a plain rename, so the file keeps its
        // owner and permissions.
        if (::access(aside.c_str(), F_OK) == 0) continue;
        return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
    }
    return {};
}

}  // namespace plat
