/*
 * Checks when named delayed and repeating calls run, in what order, and what ends them. The
 * fixture owns one world with one component; a test schedules lambdas on that component, advances
 * the world by whole frames, then compares counters the lambdas captured by reference. Due times
 * are measured in game time, so the results depend on step length, time scale and the cap on a
 * long step.
 */
#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

struct Caller : Behaviour<Caller> {};

class Invoke : public ::testing::Test {
  protected:
    // Declaration order matters: each initialiser below uses the member before it.
    World world;
    GameObject& object = world.createObject("caller");
    Caller& caller = object.addComponent<Caller>();
    // The clock lives in the world, not in the driver, so successive calls add up: frames(4) then
    // frames(2) ends at 0.6 s.
    void frames(int n, float dt = 0.1f) { HeadlessDriver(world, dt).runFrames(n); }
};

TEST_F(Invoke, DelayedCallIsPendingUntilItRunsAndNotInsideItsOwnCall) {
    int runs = 0;
    bool pendingInside = true;
    caller.invoke("SpawnBoss", 0.25f, [&] {
        ++runs;
        pendingInside = caller.isInvoking("SpawnBoss");
    });
    EXPECT_TRUE(caller.isInvoking("SpawnBoss"));
    EXPECT_TRUE(caller.isInvoking());
    EXPECT_FALSE(caller.isInvoking("Other"));
    // Two frames reach 0.2 s, short of 0.25; the third reaches 0.3 and runs the call.
    frames(2);
    EXPECT_EQ(runs, 0);
    frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(pendingInside);
    EXPECT_FALSE(caller.isInvoking("SpawnBoss"));
    frames(10);
    EXPECT_EQ(runs, 1);
}

TEST_F(Invoke, CancelByNameLeavesOtherCalls) {
    int a = 0, b = 0;
    caller.invoke("A", 0.1f, [&] { ++a; });
    caller.invokeRepeating("B", 0, 0.1f, [&] { ++b; });
    // A second pending call under the same name, so the cancel has to remove both, not just the
    // first match.
    caller.invoke("A", 0.2f, [&] { ++a; });
    caller.cancelInvoke("A");
    EXPECT_FALSE(caller.isInvoking("A"));
    EXPECT_TRUE(caller.isInvoking("B"));
    frames(5);
    EXPECT_EQ(a, 0);
    EXPECT_GE(b, 5);
    caller.cancelInvoke();
    EXPECT_FALSE(caller.isInvoking());
}

TEST_F(Invoke, RepeatingCallRunsAtItsRateAndCanCancelItselfInside) {
    int runs = 0;
    caller.invokeRepeating("Check", 0.5f, 0.25f, [&] {
        if (++runs == 3) caller.cancelInvoke("Check");
    });
    frames(4);  // 0.4 s
    EXPECT_EQ(runs, 0);
    frames(2);  // 0.6 s: the call at 0.5
    EXPECT_EQ(runs, 1);
    frames(5);  // 1.1 s: 0.75 and 1.0
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(caller.isInvoking("Check"));
    frames(10);
    EXPECT_EQ(runs, 3);
}

TEST_F(Invoke, TimeScaleZeroHoldsDelayedAndRepeatingCalls) {
    int once = 0, repeated = 0, everyFrame = 0;
    caller.invoke("Once", 0.2f, [&] { ++once; });
    caller.invokeRepeating("Rep", 0.1f, 0.1f, [&] { ++repeated; });
    // A rate of zero means once per frame, which must still stop while game time stands still.
    caller.invokeRepeating("Frame", 0, 0, [&] { ++everyFrame; });
    world.step(0.1f);
    const int repeatedBefore = repeated, framesBefore = everyFrame;
    world.time().setTimeScale(0);
    frames(20);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, repeatedBefore);
    EXPECT_EQ(everyFrame, framesBefore);
    world.time().setTimeScale(1);
    frames(2);
    EXPECT_EQ(once, 1);
    EXPECT_GT(repeated, repeatedBefore);
    EXPECT_GT(everyFrame, framesBefore);
}

TEST_F(Invoke, CatchUpAfterALongFrameIsBounded) {
    int runs = 0;
    caller.invokeRepeating("Tick", 0.1f, 0.1f, [&] { ++runs; });
    world.step(0.3f);  // 0.1, 0.2, 0.3 were due
    EXPECT_EQ(runs, 3);

    int fast = 0;
    caller.invokeRepeating("Fast", 0, 0.001f, [&] { ++fast; });
    world.step(0.3f);  // 300 due: a bounded burst, then the backlog is dropped
    EXPECT_GE(fast, 8);
    EXPECT_LE(fast, 64);
    const int afterBurst = fast;
    // 0.01 s at one call per 0.001 s is 10 calls; the tolerance of 1 absorbs float rounding.
    world.step(0.01f);
    EXPECT_NEAR(fast - afterBurst, 10, 1) << "back on its rate, not still catching up";
}

TEST_F(Invoke, CallsRunInTheOrderTheyFallDue) {
    // A longer step is cut to the maximum, so the limit is raised to fit all 0.6 s into one frame.
    world.time().setMaximumDeltaTime(1);
    std::string order;
    caller.invoke("Late", 0.5f, [&] { order += "L"; });
    caller.invoke("Early", 0.2f, [&] { order += "E"; });
    caller.invokeRepeating("Rep", 0.1f, 0.25f, [&] { order += "r"; });
    world.step(0.6f);
    EXPECT_EQ(order, "rErLr");  // 0.1 0.2 0.35 0.5 0.6
}

TEST_F(Invoke, CallsKeepRunningWhileInactiveAndEndWithTheirOwner) {
    int runs = 0;
    caller.invokeRepeating("Rep", 0, 0.1f, [&] { ++runs; });
    object.setActive(false);
    frames(3);
    EXPECT_GE(runs, 3);
    world.destroy(&object);
    // destroy() only takes effect during a step, so the reference count is read after this one.
    world.step(0.1f);
    const int atDestroy = runs;
    frames(3);
    EXPECT_EQ(runs, atDestroy);
    EXPECT_EQ(world.invokes().count(), 0u);
}

TEST_F(Invoke, CallAddedInsideACallWaitsForTheNextFrame) {
    int inner = 0;
    // Inner is due at once, yet must not join the pass that is already running.
    caller.invoke("Outer", 0, [&] { caller.invoke("Inner", 0, [&] { ++inner; }); });
    world.step(0.1f);
    EXPECT_EQ(inner, 0);
    world.step(0.1f);
    EXPECT_EQ(inner, 1);
}

}  // namespace
