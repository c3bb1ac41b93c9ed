#include "platform/base/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {

constexpr std::string_view kTempMark = ".tmp-";
std::atomic<RenameFunction> g_rename{nullptr};

// ".<name>.tmp-<pid>-<n>": the pid of the writer, or 0 when the name is not one of ours.
pid_t temporary_owner(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return 0;
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark < 2) return 0;
    std::string_view rest = name.substr(mark + kTempMark.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
    long long pid = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (i == dash) continue;
        if (rest[i] < '0' || rest[i] > '9') return 0;
        if (i < dash && pid < (1LL << 40)) pid = pid * 10 + (rest[i] - '0');
    }
    return pid > 0 && pid < (1LL << 31) ? static_cast<pid_t>(pid) : 0;
}

bool is_regular_file(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

}  // namespace

FileReplacement::~FileReplacement() {
    discard();
}

void FileReplacement::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

int FileReplacement::open(const std::string& path, FileAccess access) {
    discard();
    error_ = 0;
    final_mode_ = -1;
    target_ = path;
    struct stat st {};
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {  // replace the file the link points to, keep the link
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target_ = real;
            std::free(real);
        }
        if (::stat(target_.c_str(), &st) != 0) return error_ = errno;
    }
    if (exists && S_ISDIR(st.st_mode)) return error_ = EISDIR;
    // The rename would replace a file we may not write; refuse as writing it in place would.
    if (exists && ::access(target_.c_str(), W_OK) != 0) return error_ = errno;
    const size_t slash = target_.rfind('/');
    folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);

    // Owner-only until the content is complete; a new ordinary file gets the umask's mode.
    const mode_t create_mode = exists || access == FileAccess::OwnerOnly ? 0600 : 0666;
    static std::atomic<unsigned> counter{0};
    std::string temp;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp = folder_ + "/." + base + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
        fd_ = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, create_mode);
        if (fd_ < 0 && errno != EEXIST) return error_ = errno;
    }
    if (fd_ < 0) return error_ = EEXIST;
    temp_ = temp;
    if (access == FileAccess::OwnerOnly) {
        if (::fchmod(fd_, 0600) != 0) error_ = errno;  // the umask may have narrowed it further
    } else if (exists) {
        if (::geteuid() == 0) (void)!::fchown(fd_, st.st_uid, st.st_gid);  // only root may keep the owner
        final_mode_ = st.st_mode & 07777;  // applied once the content is complete
    }
    if (error_) discard();
    return error_;
}

int FileReplacement::write(std::string_view data) {
    if (fd_ < 0) return error_ ? error_ : EBADF;
    if (!error_) error_ = write_all(fd_, data);
    return error_;
}

int FileReplacement::commit() {
    if (fd_ < 0) return error_ ? error_ : EBADF;
    int err = error_;
    if (!err && final_mode_ >= 0 && ::fchmod(fd_, static_cast<mode_t>(final_mode_)) != 0) err = errno;
    if (!err && ::fsync(fd_) != 0) err = errno;
    if (::close(fd_) != 0 && !err) err = errno;
    fd_ = -1;
    const RenameFunction rename_function = g_rename.load();
    if (!err && (rename_function ? rename_function : &::rename)(temp_.c_str(), target_.c_str()) != 0)
        err = errno;
    if (err) {
        discard();
        return error_ = err;
    }
    temp_.clear();
    // Make the rename itself durable; the data is already safe, so a failure here is not reported.
    const int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return 0;
}

int replace_file(const std::string& path, std::string_view content, FileAccess access) {
    FileReplacement file;
    if (const int err = file.open(path, access)) return err;
    if (const int err = file.write(content)) return err;
    return file.commit();
}

int remove_stale_replacements(const std::string& folder, const std::vector<std::string>& legacy_names) {
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    int removed = 0;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const struct dirent* e = ::readdir(dir)) {
            const pid_t owner = temporary_owner(e->d_name);
            // A live writer's file is left alone (a reused pid only delays the clean-up).
            if (owner == 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
            const std::string path = prefix + e->d_name;
            if (is_regular_file(path) && ::unlink(path.c_str()) == 0) ++removed;
        }
        ::closedir(dir);
    }
    for (const std::string& name : legacy_names) {
        const std::string path = prefix + name + ".tmp";
        if (is_regular_file(path) && ::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

void set_rename_for_testing(RenameFunction rename_function) {
    g_rename = rename_function;
}

bool restrict_to_owner(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return false;
    if ((st.st_mode & 077) == 0) return true;
    return ::chmod(path.c_str(), st.st_mode & 07700) == 0;
}

}  // namespace plat
