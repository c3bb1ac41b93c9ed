// TEMPORARY stand-in for the core's log header until the core lands (same names).
#pragma once

#include <string>

namespace tarvel {
enum LogLevel { kLogError = 1, kLogWarning = 2, kLogPrompt = 3, kLogInfo = 4, kLogDetail = 5 };
void log_write(int level, const char* name, const char* format, ...) __attribute__((format(printf, 3, 4)));
std::string socket_error_text(int code);
inline const char* text_or(const char* text, const char* absent = "") {
    return text ? text : absent;
}
constexpr size_t kMaxHostText = 1023;
}  // namespace tarvel
