#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "devicelink/tarvel_log.h"

// Lines of the library log written since the test began, as "level|name|text".
inline std::vector<std::string> log_lines() {
    return stub_log_lines();
}
inline void log_forget() {
    stub_log_clear();
}
inline size_t log_count(const std::string& text) {
    auto lines = log_lines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
