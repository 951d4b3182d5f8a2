#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from worker threads to the main thread. Services post their results here; the world
// drains the queue once per frame, so every callback runs on the main thread as game code expects.
class MainThreadQueue {
  public:
    // Thread-safe. The task runs on the next drain(); tasks run in the order they were posted.
    void post(std::function<void()> task);

    // Main thread only. Runs every task posted before the call; tasks posted while draining wait
    // for the next drain, so a task that re-posts itself cannot starve the frame.
    std::size_t drain();

    // Thread-safe snapshot of the number of tasks waiting.
    [[nodiscard]] std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
