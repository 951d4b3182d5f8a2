#include "server/http/worker_pool.h"

#include <semaphore>
#include <utility>

namespace server::http {

struct WorkerPool::Waiter {
    // Released once each time a poster takes this thread off the idle stack.
    std::binary_semaphore wake{0};
};

WorkerPool::WorkerPool(std::size_t threads) {
    if (threads == 0) threads = 1;
    waiters_.reserve(threads);
    threads_.reserve(threads);
    idle_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        waiters_.push_back(std::make_unique<Waiter>());
        threads_.emplace_back([this, w = waiters_.back().get()] { work(*w); });
    }
}

WorkerPool::~WorkerPool() {
    finish(true);
}

void WorkerPool::post(Job job) {
    Waiter* wake = nullptr;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!idle_.empty()) {
            wake = idle_.back();
            idle_.pop_back();
        }
    }
    if (wake) wake->wake.release();
}

void WorkerPool::join() {
    finish(false);
}

void WorkerPool::finish(bool dropQueued) {
    std::deque<Job> dropped;
    std::vector<Waiter*> sleeping;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (dropQueued) dropped.swap(jobs_);
        sleeping.swap(idle_);
    }
    for (Waiter* w : sleeping)
        w->wake.release();
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
    // Destroyed here, outside the lock: a job's captures may post or take locks of their own.
    dropped.clear();
}

void WorkerPool::work(Waiter& me) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!jobs_.empty()) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            job = nullptr;  // its captures go before the lock is taken again
            lock.lock();
            continue;
        }
        if (stopping_) return;
        idle_.push_back(&me);
        lock.unlock();
        me.wake.acquire();
        lock.lock();
    }
}

}  // namespace server::http
