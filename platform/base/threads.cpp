#include "platform/base/threads.h"

#include <pthread.h>
#include <unistd.h>

#include <chrono>

namespace plat {

namespace {
// Every log line names its thread, and asking the kernel each time cost a system call per line.
// A forked child's only thread is the one that forked: the handler forgets its id there.
thread_local pid_t t_thread_id = 0;

void forget_thread_id() {
    t_thread_id = 0;
}

const int g_fork_handler = pthread_atfork(nullptr, nullptr, forget_thread_id);
}  // namespace

unsigned long current_thread_id() {
    // The kernel's id, so log lines name the same thread that ps and gdb show.
    if (t_thread_id == 0) t_thread_id = ::gettid();
    return static_cast<unsigned long>(t_thread_id);
}

Thread::Thread(std::function<void()> body) : thread_(std::move(body)) {}

Thread::~Thread() {
    if (!thread_.joinable()) return;
    if (is_current())
        thread_.detach();  // a thread that drops its own handle cannot wait for itself
    else
        thread_.join();
}

Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        join();
        if (thread_.joinable()) thread_.detach();
        thread_ = std::move(other.thread_);
    }
    return *this;
}

void Thread::join() {
    if (thread_.joinable() && !is_current()) thread_.join();
}

bool Thread::joinable() const {
    return thread_.joinable();
}

bool Thread::is_current() const {
    return thread_.joinable() && thread_.get_id() == std::this_thread::get_id();
}

Event::Event(bool manual_reset, bool initially_set) : manual_reset_(manual_reset), set_(initially_set) {}

void Event::set() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        set_ = true;
    }
    if (manual_reset_)
        cond_.notify_all();
    else
        cond_.notify_one();
}

void Event::reset() {
    std::lock_guard<std::mutex> guard(mutex_);
    set_ = false;
}

bool Event::wait(int timeout_ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto signalled = [this] { return set_; };
    if (timeout_ms < 0) {
        cond_.wait(lock, signalled);
    } else if (!cond_.wait_for(lock, std::chrono::milliseconds(timeout_ms), signalled)) {
        return false;
    }
    if (!manual_reset_) set_ = false;
    return true;
}

}  // namespace plat
