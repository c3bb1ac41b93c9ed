#include "platform/ui/module.h"

#include <climits>
#include <unistd.h>

CString GetModuleFileName() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return CString();
    return CString::FromUtf8(std::string_view(buf, static_cast<size_t>(n)));
}

CString GetSystemDirectory() { return CString(u"/usr/lib"); }
