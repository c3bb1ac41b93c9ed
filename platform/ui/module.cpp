#include "platform/ui/module.h"

#include <unistd.h>
#include <climits>

CString GetModuleFileName() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return CString();
    return CString::FromUtf8(std::string_view(buf, static_cast<size_t>(n)));
}

CString GetSystemDirectory() {
    return CString(u"/usr/lib");
}
