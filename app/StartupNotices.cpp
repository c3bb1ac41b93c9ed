#include "app/StartupNotices.h"

#include <mutex>

namespace {
std::mutex g_lock;
std::vector<CString> g_notices;
}  // namespace

void AddStartupNotice(const CString& text) {
    std::lock_guard guard(g_lock);
    g_notices.push_back(text);
}

std::vector<CString> TakeStartupNotices() {
    std::lock_guard guard(g_lock);
    std::vector<CString> notices;
    notices.swap(g_notices);
    return notices;
}
