// Network tests run only where loopback is the sole interface (the private namespace that
// scripts/in-netns makes), so nothing they send can leave the machine.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>

#include <string>

namespace testsupport {

inline bool in_private_netns() {
    DIR* dir = opendir("/sys/class/net");
    if (!dir) return false;
    bool only_lo = true;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (name != "lo") only_lo = false;
    }
    closedir(dir);
    return only_lo;
}

}  // namespace testsupport

// Skips the calling test unless it runs inside a private network namespace.
#define REQUIRE_PRIVATE_NETNS()                                                           \
    do {                                                                                  \
        if (!testsupport::in_private_netns())                                             \
            GTEST_SKIP() << "not in a private network namespace (run through scripts/test)"; \
    } while (0)
