/*
 * Runs submitted jobs on one thread per channel, fed from a shared queue. submit() appends a job
 * under the mutex and wakes one worker; run() takes the oldest job and calls it, unlocked, with
 * that worker's channel. Shutdown sets the flag, empties the queue, stops the channels and then
 * joins.
 */
#include "services/backend/http_worker_pool.h"

#include <cassert>

namespace services {

HttpWorkerPool::HttpWorkerPool(const HttpEndpoint& endpoint) {
    assert(endpoint.workerCount > 0 && "HttpWorkerPool needs at least one worker");
    const int count = endpoint.workerCount > 0 ? endpoint.workerCount : 1;
    channels_.reserve(count);
    workers_.reserve(count);
    for (int i = 0; i < count; ++i) {
        channels_.push_back(std::make_unique<HttpChannel>(endpoint));
    }
    for (int i = 0; i < count; ++i) {
        workers_.emplace_back([this, channel = channels_[i].get()] { run(*channel); });
    }
}

HttpWorkerPool::~HttpWorkerPool() {
    {
        // The flag is set under the mutex; otherwise a worker that has just found the queue empty
        // could miss the wake-up and block the join.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& channel : channels_)
        channel->stop();
    for (auto& worker : workers_)
        worker.join();
}

void HttpWorkerPool::submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpWorkerPool::run(HttpChannel& channel) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job(channel);
    }
}

}  // namespace services
