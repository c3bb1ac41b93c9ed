// Each test process gets a data root of its own (set before the library loads, which
// starts its log), so the log lines a test reads are its own.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

int main(int argc, char** argv) {
    if (!getenv("PELLITH_DATA_DIR")) {
        char dir[] = "/tmp/tarvel-net-test-XXXXXX";
        if (mkdtemp(dir) && setenv("PELLITH_DATA_DIR", (std::string(dir) + "/").c_str(), 1) == 0 &&
            setenv("PELLITH_NET_TEST_OWN_ROOT", dir, 1) == 0)
            execv("/proc/self/exe", argv);
        return 2;
    }
    testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    if (const char* own = getenv("PELLITH_NET_TEST_OWN_ROOT"); own && rc == 0) {
        std::error_code ignored;
        std::filesystem::remove_all(own, ignored);
    }
    return rc;
}
