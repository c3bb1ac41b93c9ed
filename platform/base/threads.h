#pragma once
// Threads, a recursive lock and events with the semantics the library was designed around.
//
// Per-thread slots are plain `thread_local` variables; interlocked counts are std::atomic.
// Neither needs a wrapper here.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

// A numeric id for the calling thread, stable for the thread's life and unique among live threads.
unsigned long current_thread_id();

// A thread that starts at construction and must be joined (destroying a joinable Thread joins it
// rather than terminating the process).
class Thread {
  public:
    Thread() = default;
    explicit Thread(std::function<void()> body);
    ~Thread();
    Thread(Thread&& other) noexcept = default;
    Thread& operator=(Thread&& other) noexcept;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Waits for the body to return. Joining from the thread itself, or an unstarted or already
    // joined thread, does nothing.
    void join();
    bool joinable() const;
    // True when called on this thread.
    bool is_current() const;

  private:
    std::thread thread_;
};

// A lock the owning thread may take again; each lock() needs its unlock().
class RecursiveLock {
  public:
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool try_lock() { return mutex_.try_lock(); }

  private:
    std::recursive_mutex mutex_;
};

// A signal that threads wait for. A manual-reset event stays set and releases every waiter until
// reset(); an auto-reset event releases exactly one waiter and clears itself.
class Event {
  public:
    Event(bool manual_reset, bool initially_set);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void set();
    void reset();
    // Waits until signalled or timeout_ms elapsed (timeout_ms < 0 waits forever).
    // True when signalled; an auto-reset event is then cleared.
    bool wait(int timeout_ms);

  private:
    std::mutex mutex_;
    std::condition_variable cond_;
    const bool manual_reset_;
    bool set_;
};

}  // namespace plat
