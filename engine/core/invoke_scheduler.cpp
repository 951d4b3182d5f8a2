#include "engine/core/invoke_scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {

namespace {
// A repeating call catches up after a long frame, but never more than this many times per frame.
constexpr int kMaxCatchUp = 64;
}  // namespace

std::uint32_t InvokeScheduler::intern(std::string_view name) {
    if (const auto i = nameIndex(name); i >= 0) return static_cast<std::uint32_t>(i);
    names_.emplace_back(name);
    return static_cast<std::uint32_t>(names_.size() - 1);
}

std::ptrdiff_t InvokeScheduler::nameIndex(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void InvokeScheduler::invoke(Component* owner, std::string_view name, float delay,
                             std::function<void()> fn) {
    calls_.push_back(
        {owner, intern(name), time_.time() + std::max(0.0f, delay), -1, std::move(fn)});
}

void InvokeScheduler::invokeRepeating(Component* owner, std::string_view name, float delay,
                                      float rate, std::function<void()> fn) {
    calls_.push_back({owner, intern(name), time_.time() + std::max(0.0f, delay),
                      std::max(0.0f, rate), std::move(fn)});
}

void InvokeScheduler::cancel(const Component* owner, std::string_view name) {
    const auto id = nameIndex(name);
    if (id < 0) return;
    for (auto& c : calls_)
        if (c.owner == owner && c.name == static_cast<std::uint32_t>(id)) c.cancelled = true;
}

void InvokeScheduler::cancelAll(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

bool InvokeScheduler::pending(const Component* owner, std::string_view name) const {
    const auto id = nameIndex(name);
    if (id < 0) return false;
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && c.name == static_cast<std::uint32_t>(id);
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

std::ptrdiff_t InvokeScheduler::nextDue(std::size_t limit, double now) const {
    std::ptrdiff_t best = -1;
    for (std::size_t i = 0; i < limit; ++i) {
        const Call& c = calls_[i];
        if (c.cancelled || c.due > now || c.runsThisFrame >= kMaxCatchUp) continue;
        if (best < 0 || c.due < calls_[static_cast<std::size_t>(best)].due)
            best = static_cast<std::ptrdiff_t>(i);
    }
    return best;
}

void InvokeScheduler::run() {
    if (running_) return;
    running_ = true;
    const double now = time_.time();
    // Calls added while running (a call that re-invokes itself) wait for the next frame.
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i)
        calls_[i].runsThisFrame = 0;
    for (std::ptrdiff_t at = nextDue(n, now); at >= 0; at = nextDue(n, now)) {
        const auto i = static_cast<std::size_t>(at);
        Call& c = calls_[i];
        ++c.runsThisFrame;
        // The function is moved out while it runs (a call may add calls and so move the vector)
        // and moved back afterwards: no copy, so no allocation for large captures.
        std::function<void()> fn = std::move(c.fn);
        if (c.rate < 0) {
            c.cancelled = true;  // one-shot: gone before it runs, so isInvoking is false inside
            fn();
            continue;
        }
        if (c.rate == 0) {
            c.due = now + 1e-9;
            c.runsThisFrame = kMaxCatchUp;  // every frame means once a frame
        } else {
            c.due += c.rate;
            // Fell too far behind (a long hitch or a tiny rate): skip the backlog, keep the phase.
            if (c.runsThisFrame >= kMaxCatchUp && c.due <= now)
                c.due += std::floor((now - c.due) / c.rate + 1.0) * c.rate;
        }
        fn();
        if (!calls_[i].cancelled) calls_[i].fn = std::move(fn);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    running_ = false;
}

void InvokeScheduler::clear() {
    calls_.clear();
}

}  // namespace engine
