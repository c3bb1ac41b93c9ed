#pragma once
// Reading what the library's process-wide log wrote during a test.

#include "devicelink/tarvel_log.h"
#include "platform/base/clock.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The lines appended to today's library log file since construction.
class LogTail {
  public:
    LogTail() : path_(today_file()) {
        std::ifstream in(path_, std::ios::binary | std::ios::ate);
        offset_ = in ? static_cast<size_t>(in.tellg()) : 0;
    }

    std::vector<std::string> lines() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        std::vector<std::string> result;
        std::istringstream tail(offset_ <= text.size() ? text.substr(offset_) : "");
        for (std::string line; std::getline(tail, line);) result.push_back(line);
        return result;
    }

    // Count of lines with this level tag ("err ", "warn", "    ") and exactly this text.
    int count(const std::string& tag, const std::string& text) const {
        const std::string end = "   " + tag + "   " + text;
        int n = 0;
        for (const std::string& line : lines())
            if (line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0)
                ++n;
        return n;
    }
    bool has(const std::string& tag, const std::string& text) const { return count(tag, text) > 0; }

    // True when some line holds `text` anywhere.
    bool mentions(const std::string& text) const {
        for (const std::string& line : lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

  private:
    static std::string today_file() {
        const plat::LocalTime now = plat::local_time();
        char name[64];
        std::snprintf(name, sizeof name, "/tarvel-%04d%02d%02d.log", now.year, now.month, now.day);
        tarvel::log_init();
        return tarvel::library_log().log_dir() + name;
    }

    std::string path_;
    size_t offset_ = 0;
};

constexpr const char* kErr = "err ";
constexpr const char* kWarn = "warn";
constexpr const char* kInfo = "    ";
