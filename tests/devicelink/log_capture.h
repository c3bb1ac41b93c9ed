#pragma once
// Counting what the library log wrote during a test, by name column, level tag and text.

#include <string>

#include "log_support.h"

// Lines of `tail` that end in this name column, tag and text exactly.
inline int log_count(const LogTail& tail, const std::string& name, const std::string& tag,
                     const std::string& text) {
    char column[64];
    std::snprintf(column, sizeof column, "%-21s", name.c_str());
    const std::string end = std::string(column) + "   " + tag + "   " + text;
    int n = 0;
    for (const std::string& line : tail.lines())
        if (line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0) ++n;
    return n;
}

// Lines of `tail` that hold `text` anywhere.
inline int log_count(const LogTail& tail, const std::string& text) {
    int n = 0;
    for (const std::string& line : tail.lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}
