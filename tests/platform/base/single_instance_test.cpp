#include "platform/base/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

class SingleInstanceTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.ok());
        const char* old = getenv("XDG_RUNTIME_DIR");
        had_old_ = old != nullptr;
        if (old) old_ = old;
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    void TearDown() override {
        if (had_old_)
            setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

    TempDir runtime_;
    bool had_old_ = false;
    std::string old_;
};

TEST_F(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstReleases) {
    plat::SingleInstance first, second, other_name;
    ASSERT_TRUE(first.acquire("pellith"));
    EXPECT_TRUE(first.acquire("pellith"));  // already ours
    EXPECT_FALSE(second.acquire("pellith"));
    EXPECT_TRUE(other_name.acquire("pellith-other"));
    first.release();
    EXPECT_TRUE(second.acquire("pellith"));
    EXPECT_EQ(runtime_.path() + "/", plat::runtime_dir());
}

TEST_F(SingleInstanceTest, NamesThatCouldLeaveTheFolderAreRefused) {
    for (const char* name : {"", "a/b", "../pellith", "/tmp/pellith", "x/"}) {
        SCOPED_TRACE(name);
        plat::SingleInstance lock;
        EXPECT_FALSE(lock.acquire(name));
    }
    EXPECT_FALSE(plat::SingleInstance().acquire(std::string("a\0b", 3)));
}

TEST_F(SingleInstanceTest, AnotherProcessIsRefusedUntilTheHolderDies) {
    enum class Death { Exit, Kill };
    for (Death death : {Death::Exit, Death::Kill}) {
        SCOPED_TRACE(death == Death::Exit ? "exit" : "SIGKILL");
        int to_parent[2], to_child[2];
        ASSERT_EQ(pipe(to_parent), 0);
        ASSERT_EQ(pipe(to_child), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            plat::SingleInstance lock;
            char answer = lock.acquire("pellith") ? 'y' : 'n';
            if (write(to_parent[1], &answer, 1) != 1) _exit(2);
            char go;
            if (read(to_child[0], &go, 1) != 1) _exit(2);  // wait until told (or killed)
            _exit(0);  // no destructors: only the process's death releases the lock
        }
        close(to_parent[1]);
        close(to_child[0]);
        char answer = 0;
        ASSERT_EQ(read(to_parent[0], &answer, 1), 1);
        ASSERT_EQ(answer, 'y');

        plat::SingleInstance mine;
        EXPECT_FALSE(mine.acquire("pellith"));
        if (death == Death::Kill)
            kill(child, SIGKILL);
        else
            ASSERT_EQ(write(to_child[1], "x", 1), 1);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(to_parent[0]);
        close(to_child[1]);
        EXPECT_TRUE(mine.acquire("pellith"));
    }
}

TEST(SingleInstanceFallback, WithoutARuntimeFolderUsesAPrivateFolderUnderTmp) {
    const char* old = getenv("XDG_RUNTIME_DIR");
    std::string saved = old ? old : "";
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir", "/nonexistent/run"}) {
        SCOPED_TRACE(unusable ? unusable : "(unset)");
        if (unusable)
            setenv("XDG_RUNTIME_DIR", unusable, 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::string expected = "/tmp/pellith-" + std::to_string(getuid()) + "/";
        EXPECT_EQ(plat::runtime_dir(), expected);
        struct stat st {};
        ASSERT_EQ(lstat(expected.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        std::string name = "fallback-test-" + std::to_string(getpid());
        plat::SingleInstance a, b;
        EXPECT_TRUE(a.acquire(name));
        EXPECT_FALSE(b.acquire(name));
        unlink((expected + name + ".lock").c_str());
    }
    if (old)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
