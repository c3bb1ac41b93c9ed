// The exported interface as a host meets it: a fresh process per scenario, the log read after.
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct HostRun {
    int status = -1;               // exit status, -1 when it did not exit normally
    std::vector<std::string> log;  // every line of the library's log files, in file order
};

HostRun run_host(const char* scenario) {
    TempDir dir;
    HostRun run;
    if (!dir.ok()) return run;
    std::vector<std::string> env_text = {"PELLITH_DATA_DIR=" + dir.path()};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("PELLITH_DATA_DIR=", 0) != 0) env_text.push_back(*e);
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::string program = TARVEL_HOST, arg = scenario;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, env.data()) != 0) return run;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/log"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) run.log.push_back(line);
    }
    return run;
}

// Index of the first line ending in "<tag>   <text>" at or after `from`, or -1.
int find_line(const HostRun& run, const std::string& tag, const std::string& text, int from = 0) {
    const std::string end = "   " + tag + "   " + text;
    for (int i = from; i < static_cast<int>(run.log.size()); ++i) {
        const std::string& line = run.log[i];
        if (line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0) return i;
    }
    return -1;
}

int count_lines(const HostRun& run, const std::string& tag, const std::string& text) {
    int n = 0;
    for (int i = find_line(run, tag, text); i >= 0; i = find_line(run, tag, text, i + 1)) ++n;
    return n;
}

const char* const kInfo = "    ";
const char* const kErr = "err ";

TEST(HostScenarios, ExportsAnswerAsDocumentedAndTheLogShowsThem) {
    const HostRun run = run_host("exports");
    ASSERT_EQ(run.status, 0);
    // The banner opens the log: two empty lines, a rule, the build line, a rule, an empty line.
    int built = -1;
    for (int i = 0; i < static_cast<int>(run.log.size()) && built < 0; ++i)
        if (run.log[i].find("   " + std::string(kInfo) + "   tarvel built on ") != std::string::npos) built = i;
    ASSERT_GE(built, 3);
    const std::string rule(67, '-');
    EXPECT_EQ(find_line(run, kInfo, rule, built - 1), built - 1);
    EXPECT_EQ(find_line(run, kInfo, rule, built + 1), built + 1);
    for (int i : {built - 3, built - 2, built + 2}) EXPECT_EQ(find_line(run, kInfo, "", i), i);

    const int entry = find_line(run, kInfo, "rova_rtm_connect( host:192.168.0.190, username:admin )");
    ASSERT_GE(entry, 0);
    EXPECT_EQ(find_line(run, kErr, "rova_rtm_connect( 192.168.0.190 ) error: host invalid format", entry),
              entry + 1);
    EXPECT_GE(find_line(run, kErr, "rova_msg_get_int( /data/channel ) fail: TLS data is NULL"), 0);
    EXPECT_GE(find_line(run, kErr, "rova_msg_get_string(  ) fail: arg name NULL"), 0);
    for (const std::string& line : run.log) EXPECT_EQ(line.find("host-secret"), std::string::npos) << line;

    // Unload closes the manager, and its destruction closes it once more.
    EXPECT_EQ(count_lines(run, kInfo, "PopupManager::close--"), 2);
    ASSERT_FALSE(run.log.empty());
    EXPECT_NE(run.log.back().find(". DLL_PROCESS_DETACH TlsFree( 0x0 )"), std::string::npos);
}

TEST(HostScenarios, ExitWithRunningThreadsJoinsThemFirst) {
    const HostRun run = run_host("open-and-exit");
    ASSERT_EQ(run.status, 0);
    // The second open started no second play thread.
    EXPECT_EQ(count_lines(run, kInfo, "PopupManager::OnPlayVoiceThreadProc++"), 1);
    const int close_start = find_line(run, kInfo, "PopupManager::close++");
    const int close_end = find_line(run, kInfo, "PopupManager::close--");
    ASSERT_GE(close_start, 0);
    const int end = find_line(run, kInfo, "PopupManager::OnPlayVoiceThreadProc--", close_start);
    ASSERT_GE(end, 0);
    EXPECT_LT(end, close_end);  // it ended before the manager went
}

TEST(HostScenarios, CloseIsForGoodAndUnloadClosesAgain) {
    const HostRun run = run_host("close-and-reopen");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(count_lines(run, kInfo, "rova_close()"), 2);
    EXPECT_EQ(count_lines(run, kInfo, "rova_open()"), 2);
    EXPECT_EQ(count_lines(run, kInfo, "PopupManager::close--"), 4);  // two closes, two at unload
    EXPECT_EQ(count_lines(run, kInfo, "PopupManager::OnPlayVoiceThreadProc--"), 2);
}

}  // namespace
