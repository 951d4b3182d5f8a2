#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/backend/http_channel.h"

namespace services {

// A fixed set of worker threads, each owning one keep-alive HttpChannel, fed from one queue. Jobs
// run in submission order as workers free up; with more than one worker their replies may finish
// in any order, as the game expects of its online calls.
class HttpWorkerPool {
  public:
    using Job = std::function<void(HttpChannel&)>;

    explicit HttpWorkerPool(const HttpEndpoint& endpoint);
    // Drops the jobs not yet started, breaks the calls in flight and joins the workers.
    ~HttpWorkerPool();
    HttpWorkerPool(const HttpWorkerPool&) = delete;
    HttpWorkerPool& operator=(const HttpWorkerPool&) = delete;

    // Thread-safe. The job runs on a worker thread; it must not throw.
    void submit(Job job);

    // True once shutdown began: jobs still running should not report any more.
    [[nodiscard]] bool stopping() const { return stopping_.load(); }

  private:
    void run(HttpChannel& channel);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::vector<std::unique_ptr<HttpChannel>> channels_;
    std::vector<std::thread> workers_;
};

}  // namespace services
