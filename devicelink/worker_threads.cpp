#include "worker_threads.h"

namespace tarvel {

void WorkerThreads::start(std::function<void()> body) {
    std::list<Worker> ended;
    {
        std::lock_guard<std::mutex> g(lock_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            auto next = std::next(it);
            if (it->done->load()) ended.splice(ended.end(), workers_, it);
            it = next;
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        workers_.push_back({done, plat::Thread([done, body = std::move(body)] {
                                body();
                                done->store(true);
                            })});
    }
    for (Worker& w : ended) w.thread.join();
}

void WorkerThreads::join_all() {
    std::list<Worker> all;
    {
        std::lock_guard<std::mutex> g(lock_);
        all.swap(workers_);
    }
    for (Worker& w : all) w.thread.join();
}

size_t WorkerThreads::running() const {
    std::lock_guard<std::mutex> g(lock_);
    size_t n = 0;
    for (const Worker& w : workers_) n += !w.done->load();
    return n;
}

}  // namespace tarvel
