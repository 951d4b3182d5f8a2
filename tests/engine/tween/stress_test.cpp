/*
 * Drives the tween system with seeded random operations and leaves it to the sanitizers to report
 * bad memory access. Stage::act performs one random operation on a random object; the test calls
 * it three times a frame, and callbacks attached by keep and by sequences call it again from
 * inside the tween update. That re-entry is the point, because objects, components and tweens then
 * change while the system is running callbacks.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"

namespace {

using namespace engine;

// A component whose fields tweens write to directly, so a tween outliving it would write into
// freed memory.
struct Tinted : Behaviour<Tinted> {
    Color color = Color::white();
    float fill = 0;
};

// Random tween traffic, much of it from inside tween callbacks: new tweens on random targets,
// kills, completes, object and component destruction, scene-wide cancels, time scale changes.
// Run under the sanitizers it checks that no callback reaches a freed target or record.
struct Stage {
    World world;
    // The fixed seed makes a run repeat the same choices with the same standard library.
    std::mt19937 rng{7};
    std::vector<TweenHandle> handles;
    int actions = 0;
    // Set once the frames are over, so an act() reached later returns at once.
    bool quiet = false;

    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // Collects the live objects anew for each call, since earlier actions may have destroyed some;
    // returns null when none are left.
    GameObject* pick() {
        std::vector<GameObject*> all;
        world.forEachObject([&](GameObject& o) { all.push_back(&o); });
        return all.empty() ? nullptr
                           : all[static_cast<std::size_t>(roll(static_cast<int>(all.size())))];
    }
    void act() {
        if (quiet) return;
        ++actions;
        GameObject* o = pick();
        // Durations run from 0.05 to 0.4 s, or 3 to 24 frames at full time scale, so tweens keep
        // ending while others start.
        const float d = 0.05f * static_cast<float>(1 + roll(8));
        // Creation takes two of the twelve outcomes and object destruction one, which keeps the
        // world populated.
        switch (roll(12)) {
            case 0:
            case 1:
                world.createObject("o", roll(3) == 0 ? o : nullptr).addComponent<Tinted>();
                break;
            case 2:
                if (o) world.destroy(o);
                break;
            case 3:
                if (o)
                    if (auto* t = o->getComponent<Tinted>()) world.destroy(t);
                break;
            case 4:
                // roll(4) - 1 gives -1 to 2, so endless loops and a zero count both occur.
                if (o)
                    keep(tween::moveLocal(o->transform(), {1, 2, 0}, d)
                             .setLoops(roll(4) - 1, static_cast<LoopType>(roll(3)))
                             .setEase(static_cast<Ease>(roll(kEaseCount))));
                break;
            case 5:
                if (o)
                    if (auto* t = o->getComponent<Tinted>())
                        keep(tween::alphaTo(*t, t->color, 0, d).setUnscaled(roll(2) == 0));
                break;
            case 6:
                // The setter captures the raw component pointer. Binding the tween to *t is what
                // must end it when case 3 destroys that component.
                if (o)
                    if (auto* t = o->getComponent<Tinted>())
                        keep(tween::valueInt(*t, 0, 100, d,
                                             [t](int v) { t->fill = static_cast<float>(v); }));
                break;
            case 7:
                if (o) keep(tween::punchScale(o->transform(), {0.2f, 0.2f, 0}, d, 3, 0.5f));
                break;
            case 8:
                // The chosen handle may belong to a tween that ended long ago; killing or
                // completing it must then do nothing.
                if (!handles.empty())
                    handles[static_cast<std::size_t>(roll(static_cast<int>(handles.size())))]
                        .kill();
                break;
            case 9:
                if (!handles.empty())
                    handles[static_cast<std::size_t>(roll(static_cast<int>(handles.size())))]
                        .complete();
                break;
            case 10:
                if (o) tween::kill(*o);
                break;
            default:
                if (o) {
                    TweenSequence seq(world, roll(2) == 0);
                    seq.append(tween::scaleTo(o->transform(), 1.5f, d)).appendCallback([this] {
                        act();
                    });
                }
                break;
        }
    }
    // Attaches follow-up traffic to a tween: half of the completions call act(), and about a third
    // of the tweens also get an update callback that does so once in 40 calls. The newest 65
    // handles at most are kept, so old ones are dropped from the front.
    void keep(TweenHandle h) {
        h.onComplete([this] {
            if (roll(2) == 0) act();
        });
        if (roll(3) == 0)
            h.onUpdate([this](float) {
                if (roll(40) == 0) act();
            });
        if (handles.size() > 64) handles.erase(handles.begin());
        handles.push_back(h);
    }
};

TEST(TweenStress, RandomTrafficFromCallbacksTouchesNothingFreed) {
    Stage stage;
    auto& tweens = stage.world.addSystem<TweenSystem>(stage.world);
    for (int frame = 0; frame < 1500; ++frame) {
        for (int i = 0; i < 3; ++i)
            stage.act();
        // One time in three the scale becomes 0 until the next draw 97 frames later, so scaled
        // tweens pile up while unscaled ones go on.
        if (frame % 97 == 0) stage.world.time().setTimeScale(stage.roll(3) == 0 ? 0.0f : 1.0f);
        // Hits frames 499, 999 and 1499.
        if (frame % 500 == 499) tween::cancelAll(stage.world);
        stage.world.step(1.0f / 60);
        ASSERT_LE(tweens.activeCount(), tweens.poolSize());
    }
    // The loop itself accounts for exactly 1500 * 3 = 4500 actions, so a larger count proves that
    // callbacks called act() too.
    EXPECT_GT(stage.actions, 4500);
    stage.quiet = true;
}

}  // namespace
