#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class RoutineRunner;

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    [[nodiscard]] bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for. Frame-phase waits (next frame, seconds, conditions) are
// checked after the frame hooks, never in the frame the wait began, so `co_await NextFrame{}`
// always lets one frame pass. A routine awaiting another (`co_await child()` or a handle) goes
// on right when that one finishes, in the same phase; stopping it stops a child it started.
struct RoutineWait {
    enum class Kind {
        None,
        NextFrame,
        Seconds,
        UnscaledSeconds,
        EndOfFrame,
        FixedStep,
        Until,
        Child
    };
    Kind kind = Kind::None;
    double until = 0;                 // Seconds / UnscaledSeconds: absolute clock value
    std::function<bool()> condition;  // Until: resume once it returns true (false when negated)
    bool negate = false;              // WaitWhile, without wrapping (and allocating) a lambda
    std::uint64_t child = 0;          // Child: resume once that routine has finished
    std::int64_t sinceFrame = 0;      // frame (or fixed step) in which the wait began
};

// The return type of a resumable routine: a C++20 coroutine that the owning component starts
// with startRoutine(). It suspends with co_await on one of the wait types below.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        RoutineRunner* runner = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Coroutine frames come from a pool of size classes, so that a routine that restarts
        // itself (a firing loop, a blink) allocates nothing once the pool has warmed up.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        template <class Awaitable>
        auto await_transform(Awaitable&& a);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to a runner, which then owns and destroys it.
    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// ---- Wait types -------------------------------------------------------------------------------

struct NextFrame {};
// Scaled seconds: stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds;
};
// Unscaled seconds, for pause and result screens.
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// ---- Runner -----------------------------------------------------------------------------------

class Component;
class Time;

// Runs every routine of a world. Owned by the world; components reach it through startRoutine.
class RoutineRunner {
  public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Starts a routine for an owner and runs it up to its first wait, as the caller expects
    // (a routine that never waits finishes inside this call).
    RoutineHandle start(Component* owner, Routine routine, std::uint64_t parent = 0);
    // A routine stopped from inside itself runs on to its next co_await and ends there.
    void stop(RoutineHandle handle);
    void stopAll(const Component* owner);
    [[nodiscard]] bool running(RoutineHandle handle) const;
    // Asked to stop but still executing (it stopped itself or its owner): it ends at its next wait.
    [[nodiscard]] bool stopping(std::uint64_t id) const;
    [[nodiscard]] std::size_t count(const Component* owner) const;
    [[nodiscard]] std::size_t count() const;

    // Frame phases, called by the world.
    void afterFrameHooks();
    void endOfFrame();
    void afterFixedStep();
    void stopEverything();

    // Used by the awaiters.
    [[nodiscard]] double now() const;
    [[nodiscard]] double unscaledNow() const;
    [[nodiscard]] std::int64_t frame() const;
    [[nodiscard]] std::int64_t fixedStepIndex() const { return fixedSteps_; }
    RoutineHandle startChild(std::uint64_t parent, Routine routine);
    [[nodiscard]] Component* ownerOf(std::uint64_t id) const;

  private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        std::uint64_t parent = 0;
        bool stopped = false;
    };

    enum class Phase { Frame, EndOfFrame, FixedStep };
    void runPhase(Phase phase);
    bool ready(const Entry& e, Phase phase) const;
    void resume(std::size_t index);
    void resumeWaitersOf(std::uint64_t finishedId);
    void finish(std::size_t index);
    void compact();
    bool onStack(std::uint64_t id) const;
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;

    const Time& time_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::vector<std::uint64_t> stack_;  // routines executing right now, outermost first
    std::int64_t fixedSteps_ = 0;
    bool needsCompact_ = false;
};

// ---- Awaiters ---------------------------------------------------------------------------------

namespace detail {

struct WaitAwaiter {
    RoutineWait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

}  // namespace detail

template <class Awaitable>
auto Routine::promise_type::await_transform(Awaitable&& a) {
    using A = std::decay_t<Awaitable>;
    RoutineWait w;
    bool ready = false;
    using K = RoutineWait::Kind;
    if constexpr (std::is_same_v<A, NextFrame>) {
        w.kind = K::NextFrame;
        w.sinceFrame = runner->frame();
    } else if constexpr (std::is_same_v<A, WaitForSeconds>) {
        w.kind = K::Seconds;
        w.until = runner->now() + a.seconds;
        w.sinceFrame = runner->frame();
    } else if constexpr (std::is_same_v<A, WaitForSecondsRealtime>) {
        w.kind = K::UnscaledSeconds;
        w.until = runner->unscaledNow() + a.seconds;
        w.sinceFrame = runner->frame();
    } else if constexpr (std::is_same_v<A, WaitForEndOfFrame>) {
        w.kind = K::EndOfFrame;
    } else if constexpr (std::is_same_v<A, WaitForFixedUpdate>) {
        w.kind = K::FixedStep;
        w.sinceFrame = runner->fixedStepIndex();
    } else if constexpr (std::is_same_v<A, WaitUntil>) {
        w.kind = K::Until;
        w.condition = std::move(a.condition);
        w.sinceFrame = runner->frame();
    } else if constexpr (std::is_same_v<A, WaitWhile>) {
        w.kind = K::Until;
        w.condition = std::move(a.condition);
        w.negate = true;
        w.sinceFrame = runner->frame();
    } else if constexpr (std::is_same_v<A, Routine>) {
        // A nested routine: start it now under the same owner and wait for it to finish.
        // A routine that was stopped meanwhile suspends here and is ended, whatever the child did.
        const RoutineHandle child = runner->startChild(id, std::move(a));
        w.kind = K::Child;
        w.child = child.id;
        ready = !runner->running(child) && !runner->stopping(id);
    } else if constexpr (std::is_same_v<A, RoutineHandle>) {
        w.kind = K::Child;
        w.child = a.id;
        ready = !runner->running(a) && !runner->stopping(id);
    } else {
        static_assert(sizeof(A) == 0, "co_await in a routine takes one of the engine's wait types");
    }
    return detail::WaitAwaiter{std::move(w), ready};
}

}  // namespace engine
