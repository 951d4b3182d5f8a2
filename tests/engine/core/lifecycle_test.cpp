/*
 * Checks the order and number of life-cycle and frame hooks as objects and components are created,
 * switched, copied and destroyed. Most tests attach probes, which count their hooks and can run a
 * lambda inside one, then step the world and compare counters or the shared log. Creation and
 * enabling happen at once on an active object, start waits for a step, and destroy() is completed
 * within a step. Several tests change the hierarchy from inside a hook, where a hook list or tree
 * walk is still in progress.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "tests/engine/core/probe.h"

namespace {

using engine::GameObject;
using engine::World;
using zoo_test::HookLog;
using zoo_test::Probe;

TEST(Lifecycle, CreateOnceAndEnableDisablePairs) {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;
    GameObject& o = world.createObject("a");
    Probe& p = o.addComponent<Probe>(&log, "a");
    o.setActive(false);
    o.setActive(true);
    p.setEnabled(false);
    p.setEnabled(false);  // no change, no hook
    p.setEnabled(true);
    world.destroy(&o);
    // This step still runs start before it carries out the requested destruction, which is why
    // a:start comes late in the log, just ahead of the final disable and destroy.
    world.step(0.1f);
    EXPECT_EQ(log.joined(),
              "a:create a:enable a:disable a:enable a:disable a:enable a:start a:disable "
              "a:destroy");
}

TEST(Lifecycle, ParentsActivateBeforeChildrenAndDeactivateAfterThem) {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;
    GameObject& parent = world.createObject("p");
    // Deactivated before any component is added, so that even onCreate is held back until the
    // first activation.
    parent.setActive(false);
    GameObject& child = world.createObject("c", &parent);
    // The child gets its component first; the parent-first log below therefore comes from the
    // hierarchy, not from the order of adding.
    child.addComponent<Probe>(&log, "c");
    parent.addComponent<Probe>(&log, "p");
    EXPECT_TRUE(log.lines.empty()) << "nothing runs on an inactive tree";

    parent.setActive(true);
    EXPECT_EQ(log.joined(), "p:create p:enable c:create c:enable");
    log.clear();
    parent.setActive(false);
    EXPECT_EQ(log.joined(), "c:disable p:disable");
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by its parent, so it comes back when the parent does.
    EXPECT_TRUE(child.activeSelf());
}

TEST(Lifecycle, ChildOfObjectThatDeactivatesItselfInOnEnableStaysInactive) {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;
    GameObject& parent = world.createObject("p");
    parent.setActive(false);
    GameObject& child = world.createObject("c", &parent);
    Probe& c = child.addComponent<Probe>(&log, "c");
    Probe& p = parent.addComponent<Probe>(&log, "p");
    // The parent switches itself off halfway through its own activation. The walk must notice this
    // before it reaches the child, or the child would be enabled under an inactive parent.
    p.onEnableFn = [](Probe& self) { self.gameObject().setActive(false); };
    parent.setActive(true);
    EXPECT_FALSE(parent.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(c.enables, 0);
    EXPECT_FALSE(c.isActiveAndEnabled());
}

TEST(Lifecycle, StartRunsOnceBeforeTheFirstUpdateEvenAfterReEnabling) {
    World world;
    GameObject& o = world.createObject("a");
    Probe& p = o.addComponent<Probe>();
    p.setEnabled(false);
    world.step(0.1f);
    EXPECT_EQ(p.starts, 0) << "a disabled component does not start";
    p.setEnabled(true);
    world.step(0.1f);
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.updates, 1);
    p.setEnabled(false);
    p.setEnabled(true);
    o.setActive(false);
    o.setActive(true);
    // Both toggles above fire enable and disable hooks again, but this frame adds only an update:
    // starts stays at 1 and updates goes from 1 to 2.
    world.step(0.1f);
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.updates, 2);
    EXPECT_EQ(p.creates, 1);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    World world;
    GameObject& o = world.createObject("a");
    Probe& adder = o.addComponent<Probe>();
    Probe* added = nullptr;
    adder.onUpdateFn = [&](Probe& self) {
        // The null check limits this to one added component, although the hook runs again in the
        // second frame.
        if (!added) added = &self.gameObject().addComponent<Probe>();
    };
    world.step(0.1f);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->creates, 1) << "created and enabled at once";
    EXPECT_EQ(added->enables, 1);
    EXPECT_EQ(added->starts, 0);
    EXPECT_EQ(added->updates, 0);
    EXPECT_EQ(added->lateUpdates, 0) << "joins the frame hooks only after it started";
    world.step(0.1f);
    EXPECT_EQ(added->starts, 1);
    EXPECT_EQ(added->updates, 1);
}

// A component that switches itself off and on inside a hook must still get one call per frame,
// and destroying it afterwards must leave no stale entry in the hook lists.
TEST(Lifecycle, ReEnablingInsideOnEnableOrStartRegistersHooksOnce) {
    for (const char* where : {"enable", "start"}) {
        SCOPED_TRACE(where);
        World world;
        GameObject& o = world.createObject("a");
        Probe& p = o.addComponent<Probe>();
        // Adding the component already enabled it once. Switching it off here lets the hook be
        // installed before the next enable.
        p.setEnabled(false);
        auto toggle = [](Probe& self) {
            // Ends the recursion, since enabling inside onEnable calls onEnable again. In the
            // enable case the count is 2 on entry, the inner enable makes it 3, and that nested
            // call returns here.
            if (self.enables > 2) return;
            self.setEnabled(false);
            self.setEnabled(true);
        };
        if (std::string(where) == "enable") {
            p.onEnableFn = toggle;
        } else {
            p.onStartFn = toggle;
        }
        world.step(0.1f);  // not started: disabled
        p.setEnabled(true);
        world.step(0.1f);
        // Two enabled frames should give exactly two updates; a component registered twice would
        // show more.
        world.step(0.1f);
        EXPECT_EQ(p.updates, 2);
        EXPECT_EQ(p.lateUpdates, 2);
        world.destroy(&o);
        world.step(0.1f);
        world.step(0.1f);  // would touch the freed component through a stale hook entry
        EXPECT_EQ(world.objectCount(), 0u);
    }
}

TEST(Lifecycle, ComponentDisabledByAnEarlierOneMissesTheRestOfTheFrame) {
    World world;
    GameObject& o = world.createObject("a");
    Probe& first = o.addComponent<Probe>();
    Probe& second = o.addComponent<Probe>();
    world.step(0.1f);
    // The first probe was added earlier and updates earlier, so the second is switched off before
    // its turn. Its counters keep the 1 from the previous frame, for update and late update alike.
    first.onUpdateFn = [&](Probe&) { second.setEnabled(false); };
    world.step(0.1f);
    EXPECT_EQ(second.updates, 1);
    EXPECT_EQ(second.lateUpdates, 1);
    EXPECT_EQ(second.disables, 1);
}

TEST(Lifecycle, PhysicsStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    World world;
    Probe& p = world.createObject("a").addComponent<Probe>();
    world.time().setFixedDeltaTime(0.02f);
    // 0.1 s holds five physics steps of 0.02 s.
    world.step(0.1f);
    EXPECT_EQ(p.fixedUpdates, 5);
    world.time().setTimeScale(0);
    engine::HeadlessDriver(world, 0.1f).runFrames(10);
    EXPECT_EQ(p.fixedUpdates, 5);
    // One frame before the pause plus ten during it. Unscaled time likewise reaches 0.1 + 10 * 0.1
    // = 1.1 s while game time stays at 0.1.
    EXPECT_EQ(p.updates, 11) << "frames go on at time scale 0";
    EXPECT_NEAR(world.time().unscaledTime(), 1.1, 1e-5);
    EXPECT_NEAR(world.time().time(), 0.1, 1e-5);
    world.time().setTimeScale(1);
    world.step(5.0f);  // a hitch: capped by the maximum step
    EXPECT_NEAR(world.time().time(), 0.1 + world.time().maximumDeltaTime(), 1e-5);
    // Seventeen steps of 0.02 s cover 0.34 s; without the cap, 5 s would ask for 250.
    EXPECT_LE(p.fixedUpdates, 5 + 17);
}

TEST(Lifecycle, FocusAndPauseReachLiveComponentsOnly) {
    struct Focus : engine::Behaviour<Focus> {
        int focus = 0, pause = 0;
        // Gaining focus adds 1 and losing it takes 10 away, so a wrong argument cannot pass for a
        // missing call.
        void onApplicationFocus(bool f) override { focus += f ? 1 : -10; }
        void onApplicationPause(bool p) override { pause += p ? 1 : 0; }
    };
    World world;
    Focus& live = world.createObject("a").addComponent<Focus>();
    Focus& off = world.createObject("b").addComponent<Focus>();
    off.setEnabled(false);
    GameObject& hidden = world.createObject("c");
    Focus& inactive = hidden.addComponent<Focus>();
    hidden.setActive(false);
    world.sendApplicationFocus(true);
    world.sendApplicationPause(true);
    // A handler that destroys another listener at once must not reach the freed one.
    struct Destroyer : engine::Behaviour<Destroyer> {
        GameObject* victim = nullptr;
        void onApplicationFocus(bool) override {
            // The pointer is cleared before the object is destroyed, so a later notification
            // cannot destroy it twice.
            if (victim) world().destroyImmediate(std::exchange(victim, nullptr));
        }
    };
    Destroyer& destroyer = world.createObject("first").addComponent<Destroyer>();
    GameObject& victim = world.createObject("victim");  // after the destroyer in the list
    victim.addComponent<Focus>();
    destroyer.victim = &victim;
    world.sendApplicationFocus(true);
    // This component heard both focus broadcasts, the second one even though another listener was
    // destroyed during it.
    EXPECT_EQ(live.focus, 2);
    EXPECT_EQ(live.pause, 1);
    EXPECT_EQ(off.focus + inactive.focus + off.pause + inactive.pause, 0);
}

// A framework base with its own frame hook and a game subclass adding another, as the playable
// character and its subclasses are built.
struct Character : engine::Behaviour<Character> {
    int baseUpdates = 0;
    float speed = 1;
    void update() override { ++baseUpdates; }
};
// The second template argument is the base to derive from, so Runner inherits the update hook and
// fields of Character.
struct Runner : engine::Behaviour<Runner, Character> {
    int steps = 0;
    int jumps = 2;
    void fixedUpdate() override { ++steps; }
};
struct Idle : engine::Behaviour<Idle> {};

TEST(Lifecycle, SubclassesGetTheHooksOfTheirBaseAndTheirOwnAndCopyWhole) {
    EXPECT_EQ(Idle().hookMask(), 0u) << "no hooks overridden: not called every frame";
    // One bit comes from the base and one from the subclass; losing either would leave that hook
    // uncalled.
    EXPECT_EQ(Runner().hookMask(), engine::kHookUpdate | engine::kHookFixedUpdate);

    World world;
    GameObject& templ = world.createTemplate("Runner");
    Runner& r = templ.addComponent<Runner>();
    // One changed field belongs to the base and one to the subclass, both away from their defaults
    // of 1 and 2, so a copy that skipped either part would show.
    r.speed = 7;
    r.jumps = 3;
    GameObject& copy = world.instantiate(templ);
    auto* c = copy.getComponent<Runner>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(copy.getComponent<Character>(), c) << "found by its base type too";
    EXPECT_EQ(c->speed, 7);
    EXPECT_EQ(c->jumps, 3);
    EXPECT_EQ(c->typeName(), "Runner");
    world.time().setFixedDeltaTime(0.05f);
    world.step(0.1f);
    EXPECT_EQ(c->baseUpdates, 1);
    // Two physics steps of 0.05 s fit into the 0.1 s frame.
    EXPECT_EQ(c->steps, 2);
}

}  // namespace
