#include "engine/core/routine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <exception>
#include <mutex>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Frames are rounded up to 64-byte classes up to 4 KB; larger ones go to the global heap. Freed
// frames are kept on a list per class and never returned: the pool is as large as the most
// routines alive at once. Locked, although routines run on the main thread only, because a
// routine object may be made and dropped elsewhere.
constexpr std::size_t kFrameGrain = 64;
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kFrameClasses = 0;  // sanitizer builds: every frame on the heap, checked
#else
constexpr std::size_t kFrameClasses = 64;
#endif

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    std::mutex mutex;
    std::array<FreeFrame*, kFrameClasses + 1> free{};
};

FramePool& framePool() {
    static FramePool pool;  // reachable for the whole run: kept frames are not leaks
    return pool;
}

std::size_t frameClass(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = frameClass(size);
    if (c == 0 || c > kFrameClasses) return ::operator new(size);
    FramePool& pool = framePool();
    {
        std::lock_guard lock(pool.mutex);
        if (FreeFrame* f = pool.free[c - 1]) {
            pool.free[c - 1] = f->next;
            return f;
        }
    }
    return ::operator new(c* kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = frameClass(size);
    if (c == 0 || c > kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    FramePool& pool = framePool();
    std::lock_guard lock(pool.mutex);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = pool.free[c - 1];
    pool.free[c - 1] = f;
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not catch; a throwing routine is ended and reported instead of taking the
    // whole frame down with it.
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("routine {} stopped by an exception: {}", id, e.what());
    } catch (...) {
        spdlog::error("routine {} stopped by an unknown exception", id);
    }
}

RoutineRunner::~RoutineRunner() {
    stopEverything();
}

double RoutineRunner::now() const {
    return time_.time();
}
double RoutineRunner::unscaledNow() const {
    return time_.unscaledTime();
}
std::int64_t RoutineRunner::frame() const {
    return time_.frameCount();
}

RoutineHandle RoutineRunner::start(Component* owner, Routine routine, std::uint64_t parent) {
    if (!routine.valid()) return {};
    Entry e;
    e.handle = routine.release();
    e.owner = owner;
    e.id = nextId_++;
    e.parent = parent;
    e.handle.promise().runner = this;
    e.handle.promise().id = e.id;
    entries_.push_back(e);
    resume(entries_.size() - 1);
    return {e.id};
}

RoutineHandle RoutineRunner::startChild(std::uint64_t parent, Routine routine) {
    // A stopped parent would orphan the child; it is not started (its frame is freed here).
    if (stopping(parent)) return {};
    return start(ownerOf(parent), std::move(routine), parent);
}

bool RoutineRunner::stopping(std::uint64_t id) const {
    const Entry* e = find(id);
    return e && e->stopped;
}

Component* RoutineRunner::ownerOf(std::uint64_t id) const {
    const Entry* e = find(id);
    return e ? e->owner : nullptr;
}

RoutineRunner::Entry* RoutineRunner::find(std::uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id && e.handle) return &e;
    return nullptr;
}

const RoutineRunner::Entry* RoutineRunner::find(std::uint64_t id) const {
    for (const auto& e : entries_)
        if (e.id == id && e.handle) return &e;
    return nullptr;
}

bool RoutineRunner::running(RoutineHandle handle) const {
    const Entry* e = find(handle.id);
    return e && !e->stopped;
}

std::size_t RoutineRunner::count(const Component* owner) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return e.handle && !e.stopped && e.owner == owner; }));
}

std::size_t RoutineRunner::count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

void RoutineRunner::stop(RoutineHandle handle) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.id != handle.id || !e.handle || e.stopped) continue;
        e.stopped = true;
        // A routine that stops itself is still on the stack: its frame is destroyed once it
        // suspends, in resume().
        if (!onStack(e.id)) finish(i);
        // Routines waiting on this one as a nested child stop with it, and so do its children.
        for (std::size_t j = 0; j < entries_.size(); ++j) {
            if (entries_[j].handle && !entries_[j].stopped && entries_[j].parent == handle.id)
                stop({entries_[j].id});
        }
        return;
    }
}

void RoutineRunner::stopAll(const Component* owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].handle && !entries_[i].stopped && entries_[i].owner == owner)
            stop({entries_[i].id});
    }
}

void RoutineRunner::stopEverything() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].handle && !onStack(entries_[i].id)) {
            entries_[i].stopped = true;
            finish(i);
        }
    }
    compact();
}

bool RoutineRunner::onStack(std::uint64_t id) const {
    return std::find(stack_.begin(), stack_.end(), id) != stack_.end();
}

void RoutineRunner::afterFrameHooks() {
    runPhase(Phase::Frame);
}
void RoutineRunner::endOfFrame() {
    runPhase(Phase::EndOfFrame);
    compact();
}
void RoutineRunner::afterFixedStep() {
    ++fixedSteps_;
    runPhase(Phase::FixedStep);
}

bool RoutineRunner::ready(const Entry& e, Phase phase) const {
    const RoutineWait& w = e.handle.promise().wait;
    using K = RoutineWait::Kind;
    switch (w.kind) {
        case K::EndOfFrame:
            return phase == Phase::EndOfFrame;
        case K::FixedStep:
            return phase == Phase::FixedStep && fixedSteps_ > w.sinceFrame;
        default:
            break;
    }
    if (phase != Phase::Frame || frame() <= w.sinceFrame) return false;
    switch (w.kind) {
        case K::None:
        case K::NextFrame:
            return true;
        case K::Seconds:
            return now() >= w.until;
        case K::UnscaledSeconds:
            return unscaledNow() >= w.until;
        case K::Until:
            return !w.condition || w.condition() != w.negate;
        case K::Child:
            return !running({w.child});
        default:
            return false;
    }
}

void RoutineRunner::runPhase(Phase phase) {
    // Routines started during this pass wait for the next one: iterate over a fixed count.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.stopped) continue;
        // Waiters on another routine are resumed when it finishes (resumeWaitersOf); this catches
        // one whose awaited routine was stopped from outside.
        if (e.handle.promise().wait.kind == RoutineWait::Kind::Child) {
            if (phase != Phase::Frame || running({e.handle.promise().wait.child})) continue;
        } else if (!ready(e, phase)) {
            continue;
        }
        resume(i);
    }
}

void RoutineRunner::resume(std::size_t index) {
    const std::uint64_t id = entries_[index].id;
    Routine::Handle h = entries_[index].handle;
    stack_.push_back(id);
    h.promise().wait = {};
    h.resume();
    stack_.pop_back();
    // The vector may have grown while the routine ran; look the entry up again by id.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == id && entries_[i].handle) {
            const bool completed = !entries_[i].stopped && entries_[i].handle.done();
            if (entries_[i].stopped || entries_[i].handle.done()) finish(i);
            // A routine awaiting this one goes on in the same phase, as if the nested routine's
            // code were its own.
            if (completed) resumeWaitersOf(id);
            break;
        }
    }
}

void RoutineRunner::resumeWaitersOf(std::uint64_t finishedId) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.handle || e.stopped || onStack(e.id)) continue;
        const RoutineWait& w = e.handle.promise().wait;
        if (w.kind == RoutineWait::Kind::Child && w.child == finishedId) resume(i);
    }
}

void RoutineRunner::finish(std::size_t index) {
    Entry& e = entries_[index];
    if (!e.handle) return;
    Routine::Handle h = e.handle;
    e.handle = {};
    e.stopped = true;
    needsCompact_ = true;
    h.destroy();
}

void RoutineRunner::compact() {
    if (!needsCompact_ || !stack_.empty()) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    needsCompact_ = false;
}

}  // namespace engine
