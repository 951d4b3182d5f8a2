#include "engine/core/invoke_scheduler.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

namespace {
// A repeating call catches up after a long frame, but never more than this many times per frame.
constexpr int kMaxCatchUp = 64;
}  // namespace

void InvokeScheduler::invoke(Component* owner, std::string_view name, float delay,
                             std::function<void()> fn) {
    calls_.push_back(
        {owner, std::string(name), time_.time() + std::max(0.0f, delay), -1, std::move(fn)});
}

void InvokeScheduler::invokeRepeating(Component* owner, std::string_view name, float delay,
                                      float rate, std::function<void()> fn) {
    calls_.push_back({owner, std::string(name), time_.time() + std::max(0.0f, delay),
                      std::max(0.0f, rate), std::move(fn)});
}

void InvokeScheduler::cancel(const Component* owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

void InvokeScheduler::cancelAll(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

bool InvokeScheduler::pending(const Component* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && c.name == name;
    });
}

bool InvokeScheduler::pending(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner; });
}

std::size_t InvokeScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

void InvokeScheduler::run() {
    if (running_) return;
    running_ = true;
    const double now = time_.time();
    // Calls added while running (a call that re-invokes itself) wait for the next frame.
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (int k = 0; k < kMaxCatchUp; ++k) {
            Call& c = calls_[i];
            if (c.cancelled || c.due > now) break;
            if (c.rate < 0) {
                c.cancelled = true;  // one-shot: gone before it runs, so IsInvoking is false inside
                auto fn = std::move(c.fn);
                fn();
                break;
            }
            // Copy: the call may cancel or add calls, which can move the vector.
            auto fn = c.fn;
            c.due = c.rate > 0 ? c.due + c.rate : now + 1e-9;
            fn();
            if (calls_[i].rate == 0) break;
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    running_ = false;
}

void InvokeScheduler::clear() {
    calls_.clear();
}

}  // namespace engine
