/*
 * Queues functions under a mutex and runs them in batches on whichever thread calls drain().
 */
#include "engine/common/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::shared() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    work_.push_back(std::move(work));
}

std::size_t MainThreadQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole queue and releasing the lock before running it lets the work call
        // post() without deadlocking.
        batch.swap(work_);
    }
    for (auto& work : batch) work();
    return batch.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return work_.size();
}

}  // namespace engine
