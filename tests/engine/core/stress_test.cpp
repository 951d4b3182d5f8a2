/*
 * Drives one world through 1200 frames of random changes and checks its structure after each
 * frame. Stage owns the world and the random generator, and its act method makes one random
 * change. The test calls act between frames, while Chaos hooks, wander routines and delayed calls
 * reach the same method from inside a step. Changes therefore land in the middle of updates,
 * disables and destructions as well as between them.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/world.h"

namespace {

using namespace engine;

// Random life-cycle traffic from inside hooks, routines and delayed calls: creation, deferred
// destruction, (de)activation, enabling, re-parenting, instantiation, routines and calls. The
// checks are that nothing crashes or touches freed memory (run it under the sanitizers) and that
// the world's books stay consistent.
struct Chaos;

struct Stage {
    World world;
    // The fixed seed repeats the same random sequence with a given standard library, so a failure
    // can be run again.
    std::mt19937 rng{20261223};
    GameObject* templ = nullptr;
    int frame = 0;
    int actions = 0;
    bool quiet = false;  // set before the world goes away: its pointers (the template) die first

    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // Templates are left out, so act cannot destroy or re-parent the one that instantiate needs.
    // The result is null when no other object exists.
    GameObject* pick() {
        std::vector<GameObject*> all;
        world.forEachObject([&](GameObject& o) {
            if (!o.isTemplate()) all.push_back(&o);
        });
        return all.empty() ? nullptr
                           : all[static_cast<std::size_t>(roll(static_cast<int>(all.size())))];
    }
    void act();
};

// The hooks use stage without a null check, so whoever adds this component must set it. A hook may
// call act, which can trigger further hooks; the odds of 1 in 4, 8 and 6 thin that chain out.
struct Chaos : Behaviour<Chaos> {
    Stage* stage = nullptr;
    int updates = 0;
    void update() override {
        ++updates;
        if (stage->roll(4) == 0) stage->act();
    }
    void onDisable() override {
        if (stage->roll(8) == 0) stage->act();
    }
    void onDestroy() override {
        if (stage->roll(6) == 0) stage->act();
    }
};

// At normal time scale and 60 steps a second, the 0.05 s wait spans about three frames. The
// default case suspends this routine until a nested one has finished.
Routine wander(Stage* stage) {
    for (int i = 0; i < 20; ++i) {
        if (stage->roll(3) == 0) stage->act();
        switch (stage->roll(4)) {
            case 0:
                co_await NextFrame{};
                break;
            case 1:
                co_await WaitForSeconds{0.05f};
                break;
            case 2:
                co_await WaitForEndOfFrame{};
                break;
            default:
                co_await wander(stage);  // nested
                break;
        }
    }
}

void Stage::act() {
    if (quiet) return;
    ++actions;
    // Above 400 objects act just destroys, which keeps the world from growing without end.
    if (world.objectCount() > 400) {
        if (GameObject* o = pick()) world.destroy(o);
        return;
    }
    GameObject* o = pick();
    switch (roll(10)) {
        case 0:
        case 1: {
            GameObject& n = world.createObject("n", roll(2) ? o : nullptr);
            n.addComponent<Chaos>().stage = this;
            break;
        }
        case 2:
            if (o) world.destroy(o);
            break;
        case 3:
            if (o) o->setActive(!o->activeSelf());
            break;
        case 4:
            // The component may be gone, since the default case destroys it on its own and leaves
            // the object.
            if (o)
                if (auto* c = o->getComponent<Chaos>()) c->setEnabled(!c->enabled());
            break;
        case 5:
            // pick may return o itself or one of its descendants, so requests that would close a
            // loop are part of the traffic.
            if (o) o->setParent(roll(2) ? pick() : nullptr);
            break;
        case 6:
            // Nothing sets stage on the copy; it has to come over from the template's component.
            world.instantiate(*templ, o);
            break;
        case 7:
            if (o)
                if (auto* c = o->getComponent<Chaos>()) c->startRoutine(wander(this));
            break;
        case 8:
            // The delay is 0, 0.03, 0.06 or 0.09 s, so a call without delay is covered too.
            if (o)
                if (auto* c = o->getComponent<Chaos>())
                    c->invoke("Act", 0.03f * static_cast<float>(roll(4)), [this] { act(); });
            break;
        default:
            if (o)
                if (auto* c = o->getComponent<Chaos>()) world.destroy(c);
            break;
    }
}

TEST(Stress, RandomLifeCycleTrafficKeepsTheWorldConsistent) {
    Stage stage;
    stage.templ = &stage.world.createTemplate("T");
    stage.templ->addComponent<Chaos>().stage = &stage;
    stage.world.createObject("child", stage.templ).addComponent<Chaos>().stage = &stage;
    for (int i = 0; i < 20; ++i)
        stage.act();
    for (stage.frame = 0; stage.frame < 1200; ++stage.frame) {
        for (int i = 0; i < 3; ++i)
            stage.act();  // between frames, as input or a service callback would
        stage.world.step(1.0f / 60);
        if (stage.frame % 50 == 0)
            stage.world.time().setTimeScale(stage.roll(3) == 0 ? 0.0f : 1.0f);
        std::size_t counted = 0;
        // A failed ASSERT inside this lambda leaves the lambda, not the test, so the walk goes on
        // with the next object.
        stage.world.forEachObject([&](GameObject& o) {
            ++counted;
            for (GameObject* c : o.children()) {
                ASSERT_EQ(c->parent(), &o);
            }
            // The rule runs one way: an object under an active parent may still be inactive by its
            // own flag.
            if (o.parent() && !o.parent()->activeInHierarchy()) {
                ASSERT_FALSE(o.activeInHierarchy());
            }
        });
        ASSERT_EQ(counted, stage.world.objectCount());
    }
    EXPECT_GT(stage.world.objectCount(), 2u);
    // The direct calls give 20 + 3 * 1200 = 3620 actions, so more than 1380 must come from hooks,
    // routines and delayed calls.
    EXPECT_GT(stage.actions, 5000) << "enough traffic to mean something";
    stage.quiet = true;
}

}  // namespace
