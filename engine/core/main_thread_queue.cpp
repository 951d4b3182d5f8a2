/*
 * Collects tasks in queue_ under the mutex; drain() swaps that batch into running_ and calls each
 * task with the lock released, so a running task can itself call post() without deadlocking.
 */
#include "engine/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return 0;
        running_.swap(queue_);
    }
    const std::size_t count = running_.size();
    for (auto& task : running_) {
        if (task) task();
    }
    running_.clear();  // keeps capacity: no allocation on the next swap
    return count;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
