#pragma once
// One result line per figure, in the form scripts/bench collects into its table:
//   BENCH <name>: <value> <unit> (goal <op> <goal>)
// <name> has no blanks; <op> is one of <= < >= > ==.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

inline bool goal_met(double value, const char* op, double goal) {
    if (std::strcmp(op, "<=") == 0) return value <= goal;
    if (std::strcmp(op, "<") == 0) return value < goal;
    if (std::strcmp(op, ">=") == 0) return value >= goal;
    if (std::strcmp(op, ">") == 0) return value > goal;
    if (std::strcmp(op, "==") == 0) return value == goal;
    return false;
}

// Prints the line and returns whether the goal is met.
inline bool report_goal(const char* name, double value, const char* unit, const char* op, double goal) {
    std::printf("BENCH %s: %.6g %s (goal %s %.6g)\n", name, value, unit, op, goal);
    std::fflush(stdout);
    return goal_met(value, op, goal);
}

// Median wall-clock milliseconds of `runs` calls of fn.
inline double median_ms(int runs, const std::function<void()>& fn) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
