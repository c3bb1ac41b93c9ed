// Network tests run only where loopback is the sole interface (the private namespace that
// scripts/in-netns makes), so nothing they send can leave the machine.
#pragma once

#include <gtest/gtest.h>

#include <net/if.h>

#include <string>

namespace testsupport {

// Asks the kernel (netlink) rather than /sys/class/net, which some sandboxes do not
// remount per namespace and which then lists the host's interfaces.
inline bool in_private_netns() {
    struct if_nameindex* list = if_nameindex();
    if (!list) return false;
    bool only_lo = true;
    for (struct if_nameindex* e = list; e->if_index != 0; ++e) {
        if (std::string(e->if_name) != "lo") only_lo = false;
    }
    if_freenameindex(list);
    return only_lo;
}

}  // namespace testsupport

// Skips the calling test unless it runs inside a private network namespace.
#define REQUIRE_PRIVATE_NETNS()                                                           \
    do {                                                                                  \
        if (!testsupport::in_private_netns())                                             \
            GTEST_SKIP() << "not in a private network namespace (run through scripts/test)"; \
    } while (0)
