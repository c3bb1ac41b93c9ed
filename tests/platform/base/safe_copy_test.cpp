#include "platform/base/safe_copy.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/base/threads.h"

namespace {

std::vector<unsigned char> pattern(size_t n, unsigned seed) {
    std::vector<unsigned char> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>((i * 131 + seed) ^ (i >> 9));
    return bytes;
}

// `before` readable and writable pages, then one PROT_NONE page.
class GuardedPages : public testing::Test {
  protected:
    void SetUp() override {
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        size_ = page_ * (kBefore + 1);
        void* p = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(p, MAP_FAILED);
        base_ = static_cast<unsigned char*>(p);
        ASSERT_EQ(mprotect(guard(), page_, PROT_NONE), 0);
    }
    void TearDown() override {
        if (base_) munmap(base_, size_);
    }
    unsigned char* guard() { return base_ + page_ * kBefore; }

    // A copy that succeeds must deliver exactly its own bytes, nothing left over from a failure.
    void expect_clean_copy() {
        auto src = pattern(1000, 7);
        std::vector<unsigned char> dst(1000, 0);
        ASSERT_TRUE(plat::safe_write(dst.data(), src.data(), src.size()));
        EXPECT_EQ(dst, src);
        ASSERT_TRUE(plat::safe_read(dst.data(), src.data() + 1, src.size() - 1));
        EXPECT_EQ(0, memcmp(dst.data(), src.data() + 1, src.size() - 1));
    }

    static constexpr size_t kBefore = 80;  // more than a default pipe's 64 KiB
    size_t page_ = 0;
    size_t size_ = 0;
    unsigned char* base_ = nullptr;
};

TEST_F(GuardedPages, WriteIntoAndReadOutOfAProtectedPageFails) {
    auto src = pattern(64, 1);
    std::vector<unsigned char> dst(64, 0xAA);
    EXPECT_FALSE(plat::safe_write(guard(), src.data(), src.size()));
    EXPECT_FALSE(plat::safe_read(dst.data(), guard(), dst.size()));
    EXPECT_FALSE(plat::safe_write(nullptr, src.data(), src.size()));
    EXPECT_FALSE(plat::safe_read(dst.data(), nullptr, dst.size()));
    EXPECT_TRUE(plat::safe_write(nullptr, src.data(), 0));
    expect_clean_copy();
}

TEST_F(GuardedPages, CopiesRunningIntoTheGuardFailAndLeaveThePipeEmpty) {
    // Spans that start in good memory and end in the guard page, short and longer than the pipe.
    const size_t lengths[] = {page_ / 2 + 10, page_ * 3, page_ * (kBefore - 1) + 100};
    for (size_t n : lengths) {
        SCOPED_TRACE(n);
        unsigned char* start = guard() - (n - 10);
        auto src = pattern(n, 3);
        EXPECT_FALSE(plat::safe_write(start, src.data(), n));
        std::vector<unsigned char> dst(n);
        memset(start, 0x5C, n - 10);
        EXPECT_FALSE(plat::safe_read(dst.data(), start, n));
        expect_clean_copy();
    }
}

TEST_F(GuardedPages, LargeCopiesInGoodMemoryArriveWhole) {
    // Good memory right up to the guard, in both directions, then sizes of several pipe loads.
    size_t good = page_ * kBefore;
    auto src = pattern(good, 11);
    ASSERT_TRUE(plat::safe_write(base_, src.data(), good));
    EXPECT_EQ(0, memcmp(base_, src.data(), good));
    std::vector<unsigned char> back(good);
    ASSERT_TRUE(plat::safe_read(back.data(), base_, good));
    EXPECT_EQ(back, src);

    for (size_t n : {size_t(65536), size_t(65537), size_t(1 << 20) + 13}) {
        SCOPED_TRACE(n);
        auto big = pattern(n, static_cast<unsigned>(n));
        std::vector<unsigned char> dst(n);
        ASSERT_TRUE(plat::safe_read(dst.data(), big.data(), n));
        EXPECT_EQ(dst, big);
    }
}

TEST(SafeCopy, ConcurrentCopiesDoNotMixTheirBytes) {
    constexpr int kThreads = 4;
    bool ok[kThreads] = {};
    std::vector<plat::Thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&ok, i] {
            ok[i] = true;
            for (int round = 0; round < 20; ++round) {
                auto src = pattern(200000 + static_cast<size_t>(i), static_cast<unsigned>(i * 100 + round));
                std::vector<unsigned char> dst(src.size());
                if (!plat::safe_write(dst.data(), src.data(), src.size()) || dst != src) ok[i] = false;
            }
        });
    for (auto& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) EXPECT_TRUE(ok[i]) << "thread " << i;
}

TEST(SafeCopy, ForkedChildGetsAPipeOfItsOwn) {
    auto src = pattern(100, 5);
    std::vector<unsigned char> dst(100);
    ASSERT_TRUE(plat::safe_write(dst.data(), src.data(), src.size()));  // the parent's pipe exists now
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // While the child copies, the parent copies too; a shared pipe would swap their bytes.
        auto mine = pattern(300000, 77);
        std::vector<unsigned char> out(mine.size());
        char go;
        if (read(ready[0], &go, 1) != 1) _exit(2);
        bool good = true;
        for (int i = 0; i < 20; ++i)
            good = good && plat::safe_write(out.data(), mine.data(), mine.size()) && out == mine;
        _exit(good ? 0 : 1);
    }
    close(ready[0]);
    ASSERT_EQ(write(ready[1], "g", 1), 1);
    bool good = true;
    auto theirs = pattern(300000, 99);
    std::vector<unsigned char> out(theirs.size());
    for (int i = 0; i < 20; ++i)
        good = good && plat::safe_write(out.data(), theirs.data(), theirs.size()) && out == theirs;
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[1]);
    EXPECT_TRUE(good);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
