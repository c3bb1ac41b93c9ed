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

// Occurrences of a line written through a RepeatedLine: its lines as they are count 1 each, its
// lines with a count count that many.
inline int repeated_count(const LogTail& tail, const std::string& name, const std::string& tag,
                          const std::string& text) {
    int n =
        log_count(tail, name, tag, text) + log_count(tail, name, tag, text + " (once since the last line)");
    const std::string counted = text + " (";
    for (const std::string& line : tail.lines()) {
        const size_t at = line.find(counted);
        int times = 0;
        if (at != std::string::npos &&
            std::sscanf(line.c_str() + at + counted.size(), "%d times since the last line)", &times) == 1)
            n += times;
    }
    return n;
}
