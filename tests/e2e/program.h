#pragma once
// The built program run as a person runs it, in a process of its own: offscreen, on a data root of
// the test's own, logged in through the login dialog's remembered-login path (config.ini with
// auto_login and remeber_passwd, user.dat enciphered as the dialog writes it).

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "auto_login.h"
#include "box_sim.h"
#include "platform/base/profile.h"
#include "platform/net/udp_socket.h"

namespace e2e {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Polls until `done` holds or the box simulator's patience runs out.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds patience =
                        std::chrono::duration_cast<std::chrono::milliseconds>(boxsim::kPatience)) {
    const auto until = Clock::now() + patience;
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

inline uint16_t FreeUdpPort() {
    plat::UdpSocket s;
    s.open();
    s.bind({plat::kAnyAddress, 0});
    return s.local_endpoint().port;
}

// An ini file as the program writes it: sections, key=value lines, blank lines. Empty when it
// does not read that way.
inline std::string IniProblem(const std::string& path) {
    if (!fs::exists(path)) return path + " is missing";
    std::istringstream in(ReadFile(path));
    std::string line;
    int number = 0;
    bool section = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']' && line.size() > 2) {
            section = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (!section || eq == std::string::npos || eq == 0)
            return path + " line " + std::to_string(number) + " does not parse: " + line;
    }
    return "";
}

class Program {
  public:
    // root: the data root, with a trailing "/".
    explicit Program(std::string root) : root_(std::move(root)) {}
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Settings that log in by themselves, the English texts, and the boxes' group on `port`.
    void Prepare(uint16_t port) {
        fs::create_directories(root_ + "run");
        fs::permissions(root_ + "run", fs::perms::owner_all);
        plat::profile_write_string("config", "m_language", "1", root_ + "config.ini");
        plat::profile_write_string("multicast", "address", "233.0.0.190", root_ + "popup_dev.ini");
        plat::profile_write_string("multicast", "port", std::to_string(port), root_ + "popup_dev.ini");
        WriteAutoLogin(root_);
    }

    // Shows the program on this X display instead of offscreen.
    void SetDisplay(std::string display) { display_ = std::move(display); }
    // Where the program's standard output and error go (default: program-output.txt in the root).
    void SetOutputFile(std::string path) { output_ = std::move(path); }

    void Start() {
        const std::string out = output_.empty() ? root_ + "program-output.txt" : output_;
        std::vector<std::string> env = {
            display_.empty() ? "QT_QPA_PLATFORM=offscreen" : "QT_QPA_PLATFORM=xcb",
            "PELLITH_DATA_DIR=" + root_,
            "XDG_RUNTIME_DIR=" + root_ + "run",
            "XDG_CONFIG_HOME=" + root_ + "config",
            "XDG_DATA_HOME=" + root_ + "data",
            "HOME=" + root_,
            "TZ=UTC"};
        if (const char* path = getenv("PATH")) env.push_back(std::string("PATH=") + path);
        if (!display_.empty()) env.push_back("DISPLAY=" + display_);
        for (const std::string& extra : extraEnv_) {
            const std::string name = extra.substr(0, extra.find('=') + 1);
            auto same = std::find_if(env.begin(), env.end(),
                                     [&](const std::string& e) { return e.rfind(name, 0) == 0; });
            if (same != env.end())
                *same = extra;
            else
                env.push_back(extra);
        }
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = PELLITH_PROGRAM_FILE;
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed) pid_ = -1;
    }

    // NAME=value entries added to the program's environment, or put in place of the default's.
    void AddEnvironment(std::string entry) { extraEnv_.push_back(std::move(entry)); }

    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // The program's own log (not the library's), all days.
    std::string Log() const {
        std::string all;
        if (!fs::exists(root_ + "log")) return all;
        for (const auto& entry : fs::directory_iterator(root_ + "log"))
            if (entry.path().filename().string().find("tarvel") == std::string::npos)
                all += ReadFile(entry.path().string());
        return all;
    }
    size_t Count(const std::string& text) const {
        const std::string log = Log();
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++n;
        return n;
    }

    // Waits up to `limit` for the program to end; true with its wait status when it did.
    bool WaitExit(std::chrono::milliseconds limit, int* status) {
        const auto until = Clock::now() + limit;
        while (Clock::now() <= until) {
            const pid_t done = waitpid(pid_, status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void Signal(int sig) const { kill(pid_, sig); }
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    std::string Output() const { return ReadFile(output_.empty() ? root_ + "program-output.txt" : output_); }

  private:
    std::string root_;
    std::string display_, output_;
    std::vector<std::string> extraEnv_;
    pid_t pid_ = -1;
};

}  // namespace e2e
