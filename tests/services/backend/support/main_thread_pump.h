#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "services/backend/backend_result.h"

namespace services::testing {

// Plays the world's frame loop: drains `queue` on the calling (main) thread until `done()` holds.
// The guard only keeps a broken test from hanging; nothing is asserted about time.
inline bool pumpUntil(engine::MainThreadQueue& queue, const std::function<bool()>& done,
                      std::chrono::seconds guard = std::chrono::seconds(30)) {
    const auto giveUp = std::chrono::steady_clock::now() + guard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        if (queue.drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits, without draining anything, until `done()` holds (a worker's effect became visible).
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::seconds guard = std::chrono::seconds(30)) {
    const auto giveUp = std::chrono::steady_clock::now() + guard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Catches one callback: its result, how often it ran and on which thread.
template <class T>
struct Captured {
    std::optional<BackendResult<T>> result;
    int calls = 0;
    std::thread::id thread;

    BackendCallback<T> callback() {
        return [this](BackendResult<T> r) {
            ++calls;
            thread = std::this_thread::get_id();
            result.emplace(std::move(r));
        };
    }
    [[nodiscard]] bool arrived() const { return calls > 0; }
};

// Runs `start(callback)`, pumps until the reply arrives and returns it; the callback must have
// run exactly once, on this thread.
template <class T, class Start>
BackendResult<T> await(engine::MainThreadQueue& queue, Start&& start) {
    Captured<T> captured;
    start(captured.callback());
    const bool arrived = pumpUntil(queue, [&] { return captured.arrived(); });
    if (!arrived) {
        BackendError error;
        error.kind = BackendErrorKind::TimedOut;
        error.message = "test: no callback arrived";
        return error;
    }
    queue.drain();  // a second, wrong callback would show up here
    if (captured.calls != 1 || captured.thread != std::this_thread::get_id()) {
        BackendError error;
        error.kind = BackendErrorKind::BadResponse;
        error.message = "test: callback ran twice or off the main thread";
        return error;
    }
    return std::move(*captured.result);
}

}  // namespace services::testing
