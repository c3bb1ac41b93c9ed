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

CString FillLangText(const CString& text, std::initializer_list<CString> values) {
    const CString mark(u"%s");
    CString out;
    int from = 0;
    for (const CString& value : values) {
        const int at = text.Find(mark, from);
        if (at < 0) break;
        out += text.Mid(from, at - from);
        out += value;
        from = at + mark.GetLength();
    }
    out += text.Mid(from);
    return out;
}
