// The library's own threads, kept so that they are joined before what they use is freed.
#pragma once

#include "platform/base/threads.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace tarvel {

class WorkerThreads {
  public:
    WorkerThreads() = default;
    ~WorkerThreads() { join_all(); }
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Starts body on a new thread; threads that have ended are joined and dropped first.
    void start(std::function<void()> body);
    // Waits for every thread; their loops must have been told to end.
    void join_all();
    size_t running() const;

  private:
    struct Worker {
        std::shared_ptr<std::atomic<bool>> done;
        plat::Thread thread;
    };
    mutable std::mutex lock_;
    std::list<Worker> workers_;
};

}  // namespace tarvel
