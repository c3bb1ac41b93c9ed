#pragma once
// Local stand-in until the library log lands (not committed).
#include <string>
#include <vector>
namespace tarvel {
enum LogLevel { kLogError = 1, kLogWarning = 2, kLogPrompt = 3, kLogInfo = 4, kLogDetail = 5 };
void log_write(int level, const char* name, const char* format, ...) __attribute__((format(printf, 3, 4)));
}
std::vector<std::string> stub_log_lines();
void stub_log_clear();
