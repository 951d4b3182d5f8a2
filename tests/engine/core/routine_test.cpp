/*
 * Checks coroutines owned by a component: when each kind of wait resumes, and what ends a routine
 * and frees its frame. startRoutine runs the body up to its first wait at once, and later steps of
 * the world resume it. The coroutines report through pointers to locals of the test, so those
 * locals must live as long as the routine can still write to them. A routine may finish, throw, be
 * stopped through its handle or its owner, or end with the deactivation or destruction of its
 * object; the world's routine count shows that nothing is left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "tests/engine/core/probe.h"

namespace {

using namespace engine;
using zoo_test::HookLog;
using zoo_test::Probe;

// Has no hooks of its own; it serves only as an owner for routines.
struct Host : Behaviour<Host> {};

// Sets a flag when the coroutine frame is destroyed, finished or not.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

enum class WaitKind { Seconds, Realtime, FixedStep, NextFrame, EndOfFrame, Until };

// Waits once in the chosen way, then sets the flag, so the flag stays false for as long as the
// wait holds.
Routine waitOnce(WaitKind kind, bool* resumed) {
    switch (kind) {
        case WaitKind::Seconds:
            co_await WaitForSeconds{0.25f};
            break;
        case WaitKind::Realtime:
            co_await WaitForSecondsRealtime{0.25f};
            break;
        case WaitKind::FixedStep:
            co_await WaitForFixedUpdate{};
            break;
        case WaitKind::NextFrame:
            co_await NextFrame{};
            break;
        case WaitKind::EndOfFrame:
            co_await WaitForEndOfFrame{};
            break;
        case WaitKind::Until:
            // The condition holds from the start, yet the test still expects the routine to
            // suspend rather than finish inside startRoutine.
            co_await WaitUntil{[] { return true; }};
            break;
    }
    *resumed = true;
}

struct WaitCase {
    WaitKind kind;
    const char* name;
    // Waits tied to game time or physics steps hold at time scale zero; those tied to frames, real
    // time or a condition go on.
    bool resumesAtTimeScaleZero;
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeOrHoldAtTimeScaleZeroAndResumeOnceTimeRuns) {
    World world;
    Host& host = world.createObject("host").addComponent<Host>();
    world.step(0.1f);
    world.time().setTimeScale(0);
    bool resumed = false;
    host.startRoutine(waitOnce(GetParam().kind, &resumed));
    EXPECT_FALSE(resumed) << "a wait never completes inside startRoutine";
    // Ten frames give 1 s of real time, well past the 0.25 s of the realtime wait, while game time
    // does not move.
    HeadlessDriver(world, 0.1f).runFrames(10);
    EXPECT_EQ(resumed, GetParam().resumesAtTimeScaleZero);
    world.time().setTimeScale(1);
    // Three frames give 0.3 s of game time, enough for the 0.25 s wait that was held.
    HeadlessDriver(world, 0.1f).runFrames(3);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(world.routines().count(), 0u);
}

// The last argument names each case. Google Test requires these names to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, RoutineWaits,
                         ::testing::Values(WaitCase{WaitKind::Seconds, "Seconds", false},
                                           WaitCase{WaitKind::Realtime, "Realtime", true},
                                           WaitCase{WaitKind::FixedStep, "FixedStep", false},
                                           WaitCase{WaitKind::NextFrame, "NextFrame", true},
                                           WaitCase{WaitKind::EndOfFrame, "EndOfFrame", true},
                                           WaitCase{WaitKind::Until, "Until", true}),
                         [](const auto& p) { return std::string(p.param.name); });

Routine countSeconds(float seconds, int* frames, bool* done) {
    co_await WaitForSeconds{seconds};
    *done = true;
    (void)frames;
}

TEST(Routine, SecondsCountScaledTime) {
    World world;
    Host& host = world.createObject("host").addComponent<Host>();
    bool done = false;
    host.startRoutine(countSeconds(0.5f, nullptr, &done));
    // The scale changes after the wait has begun, so the wait must follow game time as it passes,
    // not a real duration fixed at the start.
    world.time().setTimeScale(0.5f);
    HeadlessDriver(world, 0.1f).runFrames(9);  // 0.45 s of game time
    EXPECT_FALSE(done);
    // Eleven frames at half speed make 0.55 s, past the 0.5 s asked for.
    HeadlessDriver(world, 0.1f).runFrames(2);
    EXPECT_TRUE(done);
}

Routine logAtEndOfFrame(HookLog* log) {
    co_await WaitForEndOfFrame{};
    log->add("eof");
}

TEST(Routine, EndOfFrameResumesAfterTheAfterFrameHooksOfTheSameFrame) {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;
    // Built without a log, so the probe writes no lines itself and only the lambdas below and the
    // routine do.
    Probe& p = world.createObject("a").addComponent<Probe>();
    p.onUpdateFn = [&](Probe& self) {
        log.add("update");
        // The counter is raised before this lambda runs, so the first update sees 1 and just one
        // routine is started.
        if (self.updates == 1) self.startRoutine(logAtEndOfFrame(&log));
    };
    p.onLateFn = [&](Probe&) { log.add("late"); };
    world.step(0.1f);
    EXPECT_EQ(log.joined(), "update late eof");
}

Routine countFixedSteps(Probe* probe, int* seen) {
    co_await WaitForFixedUpdate{};
    *seen = probe->fixedUpdates;
    EXPECT_TRUE(probe->world().time().inFixedStep());
}

TEST(Routine, FixedStepWaitResumesRightAfterTheNextPhysicsStep) {
    World world;
    Probe& p = world.createObject("a").addComponent<Probe>();
    // Starting at -1 tells a routine that never resumed from one that resumed before the first
    // physics step, which would store 0.
    int seen = -1;
    p.startRoutine(countFixedSteps(&p, &seen));
    world.step(0.1f);  // five physics steps
    EXPECT_EQ(seen, 1);
}

Routine waitWhileSet(const bool* flag, bool* done) {
    // The lambda keeps the pointer and reads through it on every check, so a later change by the
    // test is seen.
    co_await WaitWhile{[flag] { return *flag; }};
    *done = true;
}

TEST(Routine, ConditionIsCheckedEveryFrame) {
    World world;
    Host& host = world.createObject("host").addComponent<Host>();
    bool busy = true, done = false;
    host.startRoutine(waitWhileSet(&busy, &done));
    HeadlessDriver(world, 0.1f).runFrames(5);
    EXPECT_FALSE(done);
    busy = false;
    world.step(0.1f);
    EXPECT_TRUE(done);
}

// Waits the given number of frames, then reports completion. With zero frames the loop never
// suspends and the routine ends where it was started. The guard is a local of the coroutine frame,
// so it also reports a routine that was stopped halfway.
Routine child(int frames, bool* childDone, bool* childDestroyed) {
    FrameGuard guard{childDestroyed};
    for (int i = 0; i < frames; ++i)
        co_await NextFrame{};
    *childDone = true;
}

// The two log lines mark the time before and after the nested routine, which shows in which frame
// the parent went on.
Routine parent(int frames, HookLog* log, bool* childDone, bool* childDestroyed) {
    log->add("parent-begin");
    co_await child(frames, childDone, childDestroyed);
    log->add("parent-after-child");
}

TEST(Routine, ParentGoesOnInTheFrameItsNestedRoutineFinishes) {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;
    Host& host = world.createObject("host").addComponent<Host>();
    bool childDone = false, childDestroyed = false;
    host.startRoutine(parent(2, &log, &childDone, &childDestroyed));
    // The nested routine has already begun and counts separately from its parent.
    EXPECT_EQ(world.routines().count(&host), 2u);
    world.step(0.1f);
    EXPECT_EQ(log.joined(), "parent-begin");
    // The child waits twice, so it ends in this second frame, and the parent must log its last
    // line without losing another frame.
    world.step(0.1f);
    EXPECT_TRUE(childDone);
    EXPECT_EQ(log.joined(), "parent-begin parent-after-child");
    EXPECT_TRUE(childDestroyed);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST(Routine, NestedRoutineThatNeverWaitsDoesNotSuspendItsParent) {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;
    Host& host = world.createObject("host").addComponent<Host>();
    bool childDone = false, childDestroyed = false;
    // With no waits at all, parent and child both run to their end inside this call, before any
    // step.
    host.startRoutine(parent(0, &log, &childDone, &childDestroyed));
    EXPECT_EQ(log.joined(), "parent-begin parent-after-child");
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST(Routine, StoppingTheParentStopsTheAwaitedChild) {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;
    Host& host = world.createObject("host").addComponent<Host>();
    bool childDone = false, childDestroyed = false;
    const RoutineHandle h = host.startRoutine(parent(5, &log, &childDone, &childDestroyed));
    world.step(0.1f);
    host.stopRoutine(h);
    // Checked before another step: stopping the parent frees the child's frame at once.
    EXPECT_TRUE(childDestroyed);
    EXPECT_FALSE(world.routines().running(h));
    // Ten frames are more than the child's remaining waits, so it would have finished had it still
    // been running.
    HeadlessDriver(world, 0.1f).runFrames(10);
    EXPECT_FALSE(childDone);
    EXPECT_EQ(log.joined(), "parent-begin");
    EXPECT_EQ(world.routines().count(), 0u);
}

Routine stopsOwnerFromInside(Host* host, int* after, bool* destroyed) {
    FrameGuard guard{destroyed};
    co_await NextFrame{};
    // The routine stops itself while it is running. A coroutine frame may only be destroyed while
    // suspended, so freeing it has to wait until the next co_await.
    host->stopAllRoutines();
    ++*after;  // runs: a routine goes on to its next wait after being stopped
    co_await NextFrame{};
    ++*after;  // never runs
}

// Counts once when started and once per resumed frame, so n frames give n + 1 ticks. It never ends
// by itself, so it lasts until something stops it.
Routine ticker(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

TEST(Routine, StoppingAllRoutinesOfTheOwnerFromInsideEndsThemAll) {
    World world;
    Host& host = world.createObject("host").addComponent<Host>();
    int after = 0, ticks = 0;
    bool destroyed = false;
    host.startRoutine(stopsOwnerFromInside(&host, &after, &destroyed));
    host.startRoutine(ticker(&ticks));
    HeadlessDriver(world, 0.1f).runFrames(5);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(destroyed);
    // One tick comes from the start and at most one more from the first frame, depending on
    // whether the ticker resumes before it is stopped.
    EXPECT_LE(ticks, 2);
    EXPECT_EQ(world.routines().count(), 0u);
}

// Takes the handle by pointer because startRoutine returns it only after the body has run to its
// first wait.
Routine stopsItselfThenAwaitsChild(Host* host, RoutineHandle* self, bool* childRan) {
    // Without this wait, the handle would be read before the caller has stored it.
    co_await NextFrame{};
    host->stopRoutine(*self);
    // A stopped routine must not start children that would outlive it.
    co_await [](bool* ran) -> Routine {
        *ran = true;
        co_await NextFrame{};
    }(childRan);
}

TEST(Routine, StoppedRoutineStartsNoNestedRoutine) {
    World world;
    Host& host = world.createObject("host").addComponent<Host>();
    RoutineHandle self;
    bool childRan = false;
    self = host.startRoutine(stopsItselfThenAwaitsChild(&host, &self, &childRan));
    HeadlessDriver(world, 0.1f).runFrames(3);
    EXPECT_FALSE(childRan);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST(Routine, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
    World world;
    GameObject& o = world.createObject("host");
    Host& host = o.addComponent<Host>();
    int ticks = 0;
    host.startRoutine(ticker(&ticks));
    host.setEnabled(false);
    HeadlessDriver(world, 0.1f).runFrames(3);
    // One tick at the start plus three frames.
    EXPECT_EQ(ticks, 4) << "a disabled component's routines go on";

    o.setActive(false);
    // Deactivation stops the routines immediately, without waiting for a step.
    EXPECT_EQ(world.routines().count(&host), 0u);
    o.setActive(true);
    HeadlessDriver(world, 0.1f).runFrames(3);
    EXPECT_EQ(ticks, 4) << "reactivation does not restart them";

    bool destroyed = false;
    // Both pointers lead to the same flag, but the 100 frames never pass here, so only the guard
    // in the destroyed frame can set it.
    host.startRoutine(child(100, &destroyed, &destroyed));
    destroyed = false;
    world.destroy(&o);
    world.step(0.1f);
    EXPECT_TRUE(destroyed) << "the coroutine frame is freed with its owner";
    EXPECT_EQ(world.routines().count(), 0u);
}

// The token is taken by value, so the coroutine frame holds its own reference for as long as it
// exists. The flag is set before the first wait and would reveal a body that was started at all.
Routine holdsToken(std::shared_ptr<int> token, bool* ran) {
    *ran = true;
    co_await NextFrame{};
    (void)token;
}

TEST(Routine, StartingOnAnInactiveObjectIsRefusedAndFreesTheRoutine) {
    World world;
    GameObject& o = world.createObject("host");
    Host& host = o.addComponent<Host>();
    o.setActive(false);
    auto token = std::make_shared<int>(0);
    bool ran = false;
    const RoutineHandle h = host.startRoutine(holdsToken(token, &ran));
    EXPECT_FALSE(h.valid());
    EXPECT_FALSE(ran);
    // Only the test's own reference is left; a leaked frame would keep the count at 2.
    EXPECT_EQ(token.use_count(), 1) << "the refused coroutine frame is freed";
    EXPECT_EQ(world.routines().count(), 0u);
}

Routine throwsAfterAFrame() {
    // Waiting first makes the exception come out while the world is stepping, not inside
    // startRoutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST(Routine, ThrowingRoutineEndsAloneAndTheFrameGoesOn) {
    World world;
    Host& host = world.createObject("host").addComponent<Host>();
    int ticks = 0;
    host.startRoutine(throwsAfterAFrame());
    host.startRoutine(ticker(&ticks));
    HeadlessDriver(world, 0.1f).runFrames(3);
    // One tick at the start and three more from the frames: the exception cost the other routine
    // nothing.
    EXPECT_EQ(ticks, 4);
    // The ticker is the one left; the routine that threw has been removed.
    EXPECT_EQ(world.routines().count(), 1u);
}

TEST(Routine, AwaitingAnotherRoutinesHandleWaitsWithoutOwningIt) {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;
    Host& host = world.createObject("host").addComponent<Host>();
    bool done = false, destroyed = false;
    const RoutineHandle other = host.startRoutine(child(2, &done, &destroyed));
    // The handle and log are parameters because those are copied into the coroutine frame, while
    // captures would stay in the lambda object.
    auto waiter = [](RoutineHandle h, HookLog* out) -> Routine {
        co_await h;
        out->add("other-finished");
    };
    const RoutineHandle w = host.startRoutine(waiter(other, &log));
    world.step(0.1f);
    EXPECT_TRUE(log.lines.empty());
    // The other routine ends its second wait in this frame, and the waiter resumes in the same
    // one.
    world.step(0.1f);
    EXPECT_EQ(log.joined(), "other-finished");
    (void)w;
}

}  // namespace
