/*
 * Checks how a world swaps one scene for another: at once, at the end of a frame, or in the
 * background. The fixture registers two small scenes, Game and Menu, and records builds and load
 * notices. The tests request a load, step the world where the request is a deferred one, and then
 * look at which objects and routines came through. Two of them make hooks create objects or
 * register scenes and listeners in the middle of a load.
 */
#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "tests/engine/core/probe.h"

namespace {

using namespace engine;
using zoo_test::Probe;

// The callbacks capture this, so they write into the fixture that also owns the world. builds
// rises when Game is really built, which tells a load that is waiting from one that has run.
struct Scenes : ::testing::Test {
    World world;
    int builds = 0;
    std::vector<std::string> loaded;

    Scenes() {
        world.scenes().add("Game", [this](World& w) {
            ++builds;
            w.createObject("Level").addComponent<Probe>();
        });
        world.scenes().add("Menu", [](World& w) { w.createObject("MenuRoot"); });
        world.scenes().onLoaded([this](const std::string& name) { loaded.push_back(name); });
    }
};

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrameAndRemovesSceneObjects) {
    ASSERT_TRUE(world.scenes().loadImmediately("Game"));
    GameObject& manager = world.createObject("Manager");
    world.createObject("Child", &manager);
    // Persistence is set on Manager alone; Child has to survive through its parent.
    world.dontDestroyOnLoad(manager);
    world.createObject("Scratch");
    world.createTemplate("Template");

    ASSERT_TRUE(world.scenes().load("Menu"));
    EXPECT_NE(world.find("Level"), nullptr) << "nothing changes before the end of the frame";
    world.step(0.1f);
    EXPECT_EQ(world.scenes().activeScene(), "Menu");
    EXPECT_EQ(world.find("Level"), nullptr);
    EXPECT_EQ(world.find("Scratch"), nullptr);
    EXPECT_NE(world.find("MenuRoot"), nullptr);
    EXPECT_EQ(world.find("Manager"), &manager);
    EXPECT_NE(world.find("Manager/Child"), nullptr);
    EXPECT_TRUE(manager.persistent());
    EXPECT_EQ(world.objectCount(), 3u);  // Manager, Child, MenuRoot
    EXPECT_EQ(loaded, (std::vector<std::string>{"Game", "Menu"}));
    EXPECT_EQ(world.scenes().loadCount(), 2);
}

TEST_F(Scenes, RoutinesOfPersistentObjectsSurviveALoad) {
    struct Host : Behaviour<Host> {};
    Host& kept = world.createObject("Kept").addComponent<Host>();
    Host& gone = world.createObject("Gone").addComponent<Host>();
    world.dontDestroyOnLoad(kept.gameObject());
    int keptTicks = 0, goneTicks = 0;
    // The counter is a parameter because a coroutine keeps its parameters in its own frame, while
    // a capture would live in the lambda object. The first tick comes from startRoutine, before
    // any frame. Gone ticks once more in frame 1 and is removed at its end: 1 + 1 = 2. Kept goes
    // on for four frames: 1 + 4 = 5.
    auto tick = [](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    };
    kept.startRoutine(tick(&keptTicks));
    gone.startRoutine(tick(&goneTicks));
    world.scenes().load("Game");
    HeadlessDriver(world, 0.1f).runFrames(4);
    EXPECT_EQ(goneTicks, 2);
    EXPECT_EQ(keptTicks, 5);
    EXPECT_EQ(world.routines().count(), 1u);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    world.scenes().loadImmediately("Menu");
    auto load = world.scenes().loadAsync("Game", 4);
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = false;
    float last = 0;
    // Progress must rise strictly in all four steps and stand at 0.9 after the last, so it cannot
    // reach the hold early.
    for (int i = 0; i < 4; ++i) {
        world.step(0.1f);
        EXPECT_GT(load->progress(), last);
        last = load->progress();
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    HeadlessDriver(world, 0.1f).runFrames(20);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(world.scenes().activeScene(), "Menu");

    load->allowSceneActivation = true;
    world.step(0.1f);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(world.scenes().activeScene(), "Game");
    EXPECT_EQ(world.find("MenuRoot"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndNothingChanges) {
    world.scenes().loadImmediately("Menu");
    EXPECT_FALSE(world.scenes().load("Nowhere"));
    EXPECT_FALSE(world.scenes().loadImmediately("Nowhere"));
    EXPECT_EQ(world.scenes().loadAsync("Nowhere"), nullptr);
    world.step(0.1f);
    EXPECT_EQ(world.scenes().activeScene(), "Menu");
    EXPECT_NE(world.find("MenuRoot"), nullptr);
    EXPECT_FALSE(world.scenes().has("Nowhere"));
    EXPECT_TRUE(world.scenes().has("Game"));
}

TEST_F(Scenes, ObjectsMadeByOnDestroyDuringTheUnloadGoWithTheOldScene) {
    world.scenes().loadImmediately("Game");
    // Five spawners leave five Debris objects behind while the unload runs. The final count of 1
    // shows that the unload covers objects born during it.
    for (int i = 0; i < 5; ++i) {
        Probe& p = world.createObject("Spawner").addComponent<Probe>();
        p.onDestroyFn = [](Probe& self) { self.world().createObject("Debris"); };
    }
    world.scenes().load("Menu");
    world.step(0.1f);
    EXPECT_EQ(world.find("Debris"), nullptr);
    EXPECT_EQ(world.objectCount(), 1u);  // MenuRoot
}

TEST_F(Scenes, HooksThatRegisterScenesWhileALoadRunsAreSafe) {
    world.scenes().loadImmediately("Game");
    // An object whose onDestroy registers many scenes (moving the list of scenes) while the load
    // that removes it is running.
    Probe& p = world.createObject("Registrar").addComponent<Probe>();
    p.onDestroyFn = [](Probe& self) {
        for (int i = 0; i < 64; ++i)
            self.world().scenes().add("Extra" + std::to_string(i), [](World&) {});
    };
    // This listener adds another while the listeners are being called. It is registered after Game
    // has loaded, so Menu is the load that triggers it.
    world.scenes().onLoaded(
        [this](const std::string&) { world.scenes().onLoaded([](const std::string&) {}); });
    world.scenes().load("Menu");
    world.step(0.1f);
    EXPECT_EQ(world.scenes().activeScene(), "Menu");
    EXPECT_TRUE(world.scenes().has("Extra63"));
}

}  // namespace
