// What the settings dialog's OK writes: the shown box's address and 32 pop-up lines into
// rova_phone.ini and the whole configuration into config.ini, each value changed, on the disk
// beside the bench (a tmpfs would hide the cost of the flushes). Beside it, the same keys written
// one call at a time, as the dialog did before.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/goal.h"
#include "platform/base/files.h"
#include "platform/base/profile.h"
#include "store/config.h"
#include "store/ini_file.h"

namespace {

constexpr int kRuns = 7;
constexpr int kLines = 32;

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::vector<IniFile::Entry> popup_entries(int run) {
    const CString section(u"00010203");
    std::vector<IniFile::Entry> entries{{section, CString(u"ipaddr"), CString(u"192.168.0.7")}};
    for (int line = 1; line <= kLines; ++line)
        entries.push_back({section, CString::FromUtf8("ext" + std::to_string(line) + "_pop"),
                           CString::FromUtf8((line + run) % 2 ? "1" : "0")});
    return entries;
}

void change_config(CConfig& config, int run) {
    config.m_PageCount = 50 + run;
    config.m_RecentRecordCount = 10 + run;
    config.m_local_quhao = CString::FromUtf8(std::to_string(700 + run));
}

// One OK: both files, each written once.
double batched_ok(CConfig& config, IniFile& popup, int run) {
    change_config(config, run);
    const auto start = std::chrono::steady_clock::now();
    popup.WriteStrings(popup_entries(run));
    config.SaveConfig();
    return ms_since(start);
}

// The same values one key at a time, every key a rewrite of its file.
double key_by_key(const std::string& folder, int run) {
    const std::string popup = folder + "rova_phone_keys.ini", config = folder + "config_keys.ini";
    const auto start = std::chrono::steady_clock::now();
    for (const IniFile::Entry& e : popup_entries(run))
        plat::profile_write_string(e.section.ToUtf8(), e.key.ToUtf8(), e.value.ToUtf8(), popup);
    // config.ini: 54 keys, each with a new value.
    for (int key = 0; key < 54; ++key)
        plat::profile_write_string(key < 48 ? "config" : "dail", "k" + std::to_string(key),
                                   std::to_string(run * 100 + key), config);
    return ms_since(start);
}

}  // namespace

int main() {
    std::string folder = plat::program_dir() + "settings-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("settings bench folder");
        return 1;
    }
    folder += "/";
    CConfig config(folder);
    config.LoadConfig();
    IniFile popup;
    popup.SetPath(CString::FromUtf8(folder + "rova_phone.ini"));

    std::vector<double> ok, keys;
    for (int run = 0; run < kRuns; ++run) {
        ok.push_back(batched_ok(config, popup, run + 1));
        keys.push_back(key_by_key(folder, run + 1));
    }
    std::sort(ok.begin(), ok.end());
    std::sort(keys.begin(), keys.end());
    std::printf("settings OK (rova_phone.ini + config.ini, median of %d):\n", kRuns);
    std::printf("  one rewrite per file   %8.2f ms   goal < 100 ms   %s\n", ok[kRuns / 2],
                ok[kRuns / 2] < 100 ? "met" : "NOT met");
    std::printf("  key by key (before)    %8.2f ms   (%d rewrites)\n", keys[kRuns / 2], kLines + 1 + 54);
    report_goal("settings_ok", ok[kRuns / 2], "ms", "<", 100);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
