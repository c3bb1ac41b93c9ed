#include "devicelink/tarvel_log.h"
#include <cstdarg>
#include <cstdio>
#include <mutex>
namespace { std::mutex m; std::vector<std::string> lines; }
void tarvel::log_write(int level, const char* name, const char* format, ...) {
  char buf[4096]; va_list a; va_start(a, format); vsnprintf(buf, sizeof buf, format, a); va_end(a);
  std::lock_guard l(m); lines.push_back(std::to_string(level) + "|" + (name ? name : "") + "|" + buf);
}
std::vector<std::string> stub_log_lines() { std::lock_guard l(m); return lines; }
void stub_log_clear() { std::lock_guard l(m); lines.clear(); }
