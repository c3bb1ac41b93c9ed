// Programs started without a shell and without waiting for them.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/base/detached_process.h"
#include "platform/base/files.h"
#include "temp_dir.h"

TEST(DetachedProcess, StartsTheProgramWithItsArgumentsAsGiven) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // A name a shell would split and expand arrives as one argument.
    const std::string target = dir / "a file; $(echo x)";
    ASSERT_TRUE(plat::spawn_detached({"touch", target}, true));
    while (!plat::file_exists(target)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(plat::file_exists(dir / "x"));
}

TEST(DetachedProcess, AProgramThatCannotStartIsReported) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    EXPECT_FALSE(plat::spawn_detached({dir / "missing"}, false));
    EXPECT_FALSE(plat::spawn_detached({"touch"}, false)) << "without the search a bare name is a path";
    EXPECT_FALSE(plat::spawn_detached({}, true));
    EXPECT_FALSE(plat::spawn_detached({""}, true));
}
