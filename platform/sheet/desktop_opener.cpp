// The desktop's handler for .xlsx files through xdg-utils, each started directly with its
// arguments (no shell sees the file name).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/detached_process.h"
#include "platform/sheet/sheet.h"

extern char** environ;

namespace plat::sheet {

namespace {
constexpr const char* kXlsxType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

class DesktopOpener : public Opener {
  public:
    bool available() override {
        // "xdg-mime query default TYPE" prints the handler's .desktop name, nothing when none.
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"xdg-mime", "query", "default", kXlsxType, nullptr};
        pid_t pid;
        int rc = posix_spawnp(&pid, "xdg-mime", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string answer;
        if (rc == 0) {
            char buffer[512];
            ssize_t n;
            while ((n = read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
                if (n > 0 && answer.size() < 4096) answer.append(buffer, static_cast<size_t>(n));
            int status;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        close(out[0]);
        return answer.find(".desktop") != std::string::npos;
    }

    bool open(const std::string& path) override {
        // xdg-open may stay until the program it starts ends: started without waiting for it.
        return plat::spawn_detached({"xdg-open", path}, true);
    }
};
}  // namespace

std::shared_ptr<Opener> desktop_opener() {
    return std::make_shared<DesktopOpener>();
}

}  // namespace plat::sheet
