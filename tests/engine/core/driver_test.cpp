/*
 * Drives a world without a window in fixed steps and checks frame counts, repeatability and the
 * handover of work from another thread. runFor returns the number of frames it ran, which a
 * condition or a quit request may cut short.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "tests/engine/core/probe.h"

namespace {

using namespace engine;
using zoo_test::Probe;

TEST(HeadlessDriver, RunsWholeFramesOfItsStepUntilTheTimeOrAStopCondition) {
    World world;
    Probe& p = world.createObject("a").addComponent<Probe>();
    HeadlessDriver driver(world, 1.0f / 60);
    EXPECT_EQ(driver.runFor(1.0), 60);
    EXPECT_EQ(p.updates, 60);
    // The probe stands at 60 updates already, so the condition holds after 40 more, well before
    // the 600 frames of 10 s.
    EXPECT_EQ(driver.runFor(10, [&] { return p.updates >= 100; }), 40);
    p.onUpdateFn = [](Probe& self) {
        if (self.updates == 130) self.world().requestQuit();
    };
    EXPECT_EQ(driver.runFor(10), 30) << "a quit request ends the run";
    EXPECT_TRUE(world.quitRequested());
}

TEST(HeadlessDriver, SameStepsGiveTheSameWorld) {
    auto run = [] {
        World world;
        Probe& p = world.createObject("a").addComponent<Probe>();
        float x = 0;
        p.onUpdateFn = [&](Probe& self) { x += self.time().deltaTime() * 3; };
        p.invokeRepeating("Kick", 0.1f, 0.35f, [&] { x *= 0.5f; });
        HeadlessDriver(world, 1.0f / 60).runFor(7.5);
        return std::pair{x, world.time().time()};
    };
    // Times and values are compared exactly: equal steps must give equal floats.
    EXPECT_EQ(run(), run());
}

TEST(MainThreadQueue, WorkPostedFromAnotherThreadRunsInTheNextFrameOnTheMainThread) {
    World world;
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    std::thread worker([&] {
        world.mainThread().post([&] {
            ranOn = std::this_thread::get_id();
            ++runs;
            // Posting from a task waits for the next drain: no starving the frame.
            world.mainThread().post([&] { ++runs; });
        });
    });
    // Joining first makes the post complete before it is counted, and lets runs be read without a
    // lock.
    worker.join();
    EXPECT_EQ(world.mainThread().pending(), 1u);
    world.step(0.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainId);
    world.step(0.1f);
    EXPECT_EQ(runs, 2);
}

}  // namespace
