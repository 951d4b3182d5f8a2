#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Time;

// Delayed and repeating calls of a world, identified by (owner, operation name) so that they can
// be cancelled and queried by name. They run on scaled time: a time scale of 0 holds them. They
// keep running while their owner is disabled or inactive and end when it is destroyed.
class InvokeScheduler {
  public:
    explicit InvokeScheduler(const Time& time) : time_(time) {
        calls_.reserve(64);
        names_.reserve(32);
    }

    void invoke(Component* owner, std::string_view name, float delay, std::function<void()> fn);
    // A rate of 0 or less repeats every frame.
    void invokeRepeating(Component* owner, std::string_view name, float delay, float rate,
                         std::function<void()> fn);
    void cancel(const Component* owner, std::string_view name);
    void cancelAll(const Component* owner);
    [[nodiscard]] bool pending(const Component* owner, std::string_view name) const;
    [[nodiscard]] bool pending(const Component* owner) const;
    [[nodiscard]] std::size_t count() const;

    // Runs the calls that are due, in the order they fall due (ties: in the order they were
    // made). A repeating call that fell behind catches up a bounded number of times per frame
    // and then skips ahead. Called once a frame.
    void run();
    void clear();

  private:
    struct Call {
        Component* owner = nullptr;
        std::uint32_t name = 0;  // index in names_
        double due = 0;
        double rate = -1;  // < 0: once
        std::function<void()> fn;
        bool cancelled = false;
        int runsThisFrame = 0;
    };

    // The due call with the earliest time among the first `limit`, or -1.
    [[nodiscard]] std::ptrdiff_t nextDue(std::size_t limit, double now) const;
    // Operation names are kept once each, so that calling the same operation again (a call that
    // re-invokes itself) allocates nothing.
    std::uint32_t intern(std::string_view name);
    [[nodiscard]] std::ptrdiff_t nameIndex(std::string_view name) const;

    const Time& time_;
    std::vector<Call> calls_;
    std::vector<std::string> names_;
    bool running_ = false;
};

}  // namespace engine
