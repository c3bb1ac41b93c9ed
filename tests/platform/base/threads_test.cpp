#include "platform/base/threads.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

void wait_until(const std::atomic<int>& value, int expected) {
    while (value.load() != expected) std::this_thread::yield();
}

TEST(Event, AutoResetReleasesOneWaiterPerSet) {
    plat::Event event(false, false);
    std::atomic<int> released{0};
    std::vector<plat::Thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&] {
            ASSERT_TRUE(event.wait(-1));
            ++released;
        });

    event.set();
    wait_until(released, 1);
    // The released waiter consumed the signal: nothing is left for anyone else.
    EXPECT_FALSE(event.wait(0));
    EXPECT_EQ(released.load(), 1);

    event.set();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(released.load(), 2);
    EXPECT_FALSE(event.wait(0));
}

TEST(Event, ManualResetReleasesAllWaitersAndStaysSet) {
    plat::Event event(true, false);
    std::atomic<int> released{0};
    std::vector<plat::Thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            ASSERT_TRUE(event.wait(-1));
            ++released;
        });

    event.set();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(released.load(), 3);
    EXPECT_TRUE(event.wait(0));
    event.reset();
    EXPECT_FALSE(event.wait(0));
}

TEST(Event, InitialStateAndTimeouts) {
    struct Case {
        bool manual, initially_set;
        int timeout_ms;
        bool first, second;  // results of two waits in a row
    } cases[] = {
        {false, false, 0, false, false}, {true, false, 0, false, false}, {false, false, 30, false, false},
        {true, false, 30, false, false}, {false, true, 0, true, false},  {true, true, 0, true, true},
        {false, true, -1, true, false},  {true, true, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "manual=" << c.manual << " set=" << c.initially_set << " timeout=" << c.timeout_ms);
        plat::Event event(c.manual, c.initially_set);
        EXPECT_EQ(event.wait(c.timeout_ms), c.first);
        EXPECT_EQ(event.wait(c.timeout_ms < 0 ? 0 : c.timeout_ms), c.second);
    }
}

TEST(Event, SetFromAnotherThreadEndsATimedWait) {
    plat::Event event(false, false);
    plat::Thread setter([&] { event.set(); });
    EXPECT_TRUE(event.wait(60000));
}

TEST(RecursiveLock, OwnerReentersOthersWaitForTheLastUnlock) {
    plat::RecursiveLock lock;
    auto other_try_lock = [&] {
        bool got = false;
        plat::Thread t([&] {
            got = lock.try_lock();
            if (got) lock.unlock();
        });
        t.join();
        return got;
    };
    {
        std::lock_guard<plat::RecursiveLock> outer(lock);
        {
            std::unique_lock<plat::RecursiveLock> inner(lock);
            EXPECT_TRUE(lock.try_lock());
            lock.unlock();
            EXPECT_FALSE(other_try_lock());
        }
        EXPECT_FALSE(other_try_lock());  // still held once
    }
    EXPECT_TRUE(other_try_lock());
}

TEST(Thread, JoinWaitsForTheBodyAndKnowsItsThread) {
    std::atomic<bool> inside_is_current{false};
    int result = 0;
    plat::Thread* self = nullptr;
    plat::Event started(true, false);
    plat::Thread thread([&] {
        started.wait(-1);
        inside_is_current = self->is_current();
        result = 42;
    });
    self = &thread;
    EXPECT_TRUE(thread.joinable());
    EXPECT_FALSE(thread.is_current());
    started.set();
    thread.join();
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(inside_is_current.load());
    EXPECT_FALSE(thread.joinable());
    thread.join();  // a second join is harmless
}

TEST(Thread, DestructionAndMoveAssignmentJoin) {
    std::atomic<int> finished{0};
    {
        plat::Thread thread([&] { ++finished; });
    }
    EXPECT_EQ(finished.load(), 1);

    plat::Thread thread([&] { ++finished; });
    thread = plat::Thread([&] { ++finished; });
    EXPECT_GE(finished.load(), 2);  // the first body finished before being replaced
    thread.join();
    EXPECT_EQ(finished.load(), 3);

    plat::Thread moved_from([] {});
    plat::Thread moved_to(std::move(moved_from));
    EXPECT_FALSE(moved_from.joinable());
    EXPECT_TRUE(moved_to.joinable());
}

TEST(Thread, JoinFromTheThreadItselfDoesNotDeadlock) {
    plat::Thread* self = nullptr;
    plat::Event ready(true, false);
    plat::Thread thread([&] {
        ready.wait(-1);
        self->join();
    });
    self = &thread;
    ready.set();
    thread.join();
    EXPECT_FALSE(thread.joinable());
}

TEST(CurrentThreadId, IsTheKernelIdAndDiffersBetweenThreads) {
    unsigned long main_id = plat::current_thread_id();
    EXPECT_EQ(main_id, static_cast<unsigned long>(getpid()));
    EXPECT_EQ(plat::current_thread_id(), main_id);
    unsigned long other_id = 0;
    plat::Thread([&] { other_id = plat::current_thread_id(); }).join();
    EXPECT_NE(other_id, 0ul);
    EXPECT_NE(other_id, main_id);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(plat::current_thread_id() == static_cast<unsigned long>(getpid()) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a forked child has its own id";
}

}  // namespace
