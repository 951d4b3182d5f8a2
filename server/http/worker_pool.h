#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace server::http {

// A fixed set of threads that run posted jobs in the order they came. An idle thread waits on a
// signal of its own and the one that went idle last is woken first, so a job wakes at most one
// thread, the lock is held only to move a job or a waiting thread, and the threads that keep
// working stay warm. (A pool whose idle threads share one condition variable made dozens of them
// contend for its mutex on every request.)
class WorkerPool {
  public:
    using Job = std::function<void()>;

    explicit WorkerPool(std::size_t threads);
    // Without a join(): the jobs not started yet are dropped (destroyed, never run).
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Any thread, a job included. A job posted after join() has begun may never run.
    void post(Job job);
    // Runs every job posted so far (and those they post), then ends the threads. Once only.
    void join();

  private:
    struct Waiter;
    void work(Waiter& me);
    void finish(bool dropQueued);

    std::mutex mutex_;
    std::deque<Job> jobs_;
    std::vector<Waiter*> idle_;  // a stack: the last to go idle is woken first
    bool stopping_ = false;
    std::vector<std::unique_ptr<Waiter>> waiters_;
    std::vector<std::thread> threads_;
};

}  // namespace server::http
