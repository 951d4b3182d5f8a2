/*
 * Exercises the public tween calls against a real world: timing, loops, delays, binding, killing,
 * scene loads and pool reuse. The fixture owns a world with a TweenSystem and one object, and most
 * tests create tweens, step 0.1 s frames and compare state with what that many tenths should give.
 * A tween made between frames moves in the next step, while one made inside a component's update
 * first shows its start value, so the expected frame numbers depend on where a tween is created.
 * Final values are mostly compared exactly, since a finished tween must land on its target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;

// A tenth of a second per frame keeps the arithmetic readable: a 1 s tween takes ten frames.
struct Tweens : ::testing::Test {
    // Members initialize in declaration order: the system, the object and the transform reference
    // all come out of the world, so it has to stay first.
    World world;
    TweenSystem& tweens = world.addSystem<TweenSystem>(world);
    GameObject& object = world.createObject("mover");
    Transform& t = object.transform();

    void frames(int n, float dt = 0.1f) { HeadlessDriver(world, dt).runFrames(n); }
    // Frames until nothing tweens any more, bounded.
    int runOut(int limit = 1000) {
        // Returns the number of steps taken. An endless tween gives back the limit instead of
        // hanging the test.
        int n = 0;
        while (tweens.activeCount() > 0 && n < limit) {
            world.step(0.1f);
            ++n;
        }
        return n;
    }
};

// Joins the fixture with gtest's parameter interface, so one body runs once per ease.
class EveryEaseLands : public Tweens, public ::testing::WithParamInterface<Ease> {};

TEST_P(EveryEaseLands, ExactlyOnTheTarget) {
    t.setPosition({0.1f, 0.2f, 0});
    // These numbers have no exact float form, so computing start + (target - start) at the end
    // could miss by a rounding step; the exact comparisons below would catch that.
    const Vec3 target{3.3f, -7.1f, 0.7f};
    tween::moveTo(t, target, 0.7f).setEase(GetParam());
    tween::scaleTo(t, 0.37f, 1.3f).setEase(GetParam());
    tween::rotateTo(t, 123.4f, 0.9f).setEase(GetParam());
    // 120 frames are 2 s, longer than the slowest tween at 1.3 s.
    HeadlessDriver(world, 1.0f / 60).runFrames(120);
    EXPECT_EQ(t.position(), target);
    EXPECT_EQ(t.localScale(), (Vec3{0.37f, 0.37f, 0.37f}));
    EXPECT_EQ(t.rotationZ(), 123.4f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

std::vector<Ease> allEases() {
    std::vector<Ease> out;
    for (int i = 0; i < kEaseCount; ++i)
        out.push_back(static_cast<Ease>(i));
    return out;
}

INSTANTIATE_TEST_SUITE_P(All, EveryEaseLands, ::testing::ValuesIn(allEases()),
                         [](const auto& p) { return std::string(easeName(p.param)); });

TEST_F(Tweens, CallbacksRunInOrderAfterTheDelay) {
    std::vector<std::string> log;
    // Tags an event with the current frame, so the log shows order and timing together.
    auto at = [&](const char* what) {
        log.push_back(what + std::to_string(world.time().frameCount()));
    };
    int updates = 0;
    tween::moveLocalX(t, 5, 0.5f)
        .setDelay(0.25f)
        .onStart([&] { at("start@"); })
        .onUpdate([&](float) { ++updates; })
        .onComplete([&] { at("complete@"); });
    frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(updates, 0) << "nothing during the delay";
    EXPECT_EQ(t.localPosition().x, 0);
    frames(20);
    // Delay ends in frame 3 (0.3 s) with 0.05 s to spare; the move ends in frame 8 (0.55 s).
    EXPECT_EQ(log, (std::vector<std::string>{"start@3", "complete@8"}));
    // Frames 3 to 8, with 0.05, 0.15, 0.25, 0.35, 0.45 and finally the full 0.5 s elapsed.
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(t.localPosition().x, 5);
}

TEST_F(Tweens, MadeInAHookStartsInThatFrameAndMovesFromTheNext) {
    struct Starter : Behaviour<Starter> {
        std::function<void()> fn;
        void update() override {
            // Empties fn before calling it, so the hook runs once although update() is called each
            // frame.
            if (fn) std::exchange(fn, nullptr)();
        }
    };
    int starts = 0;
    std::vector<float> progress;
    object.addComponent<Starter>().fn = [&] {
        tween::value(world, 0, 10, 0.2f, [&](float v) { progress.push_back(v); })
            .setEase(Ease::Linear)
            .onStart([&] { ++starts; });
        EXPECT_EQ(starts, 0) << "not inside the call";
    };
    world.step(0.1f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(progress, std::vector<float>{0}) << "shown at its start in the frame it was made";
    // Frame 2 reaches 5 and frame 3 reaches 10. The last frame finds the tween ended and adds no
    // value, which leaves three entries.
    frames(3);
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_NEAR(progress[1], 5, 1e-4);
    EXPECT_EQ(progress[2], 10);
}

TEST_F(Tweens, MadeBetweenFramesMovesInTheNextFrame) {
    std::vector<float> progress;
    tween::value(world, 0, 10, 0.2f, [&](float v) { progress.push_back(v); }).setEase(Ease::Linear);
    frames(3);
    // No start value is shown here, unlike a tween made in a hook: the first frame already carries
    // it to 5, the second to 10, and the third has nothing to update.
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_NEAR(progress[0], 5, 1e-4);
    EXPECT_EQ(progress[1], 10);
}

TEST_F(Tweens, DefaultEaseIsOutQuadAndCanBeChanged) {
    float mid = -1;
    // Frame 5 is half of the 1 s tween, where OutQuad gives 1 - 0.5^2 = 0.75 and a linear ease
    // would give 0.5.
    tween::value(world, 0, 1, 1, [&](float v) {
        if (world.time().frameCount() == 5) mid = v;
    });
    frames(12);
    EXPECT_NEAR(mid, 0.75f, 1e-4f);
    tweens.setDefaultEase(Ease::Linear);
    // Twelve frames have passed, so this tween first moves in frame 13 and is halfway in frame 17.
    tween::value(world, 0, 1, 1, [&](float v) {
        if (world.time().frameCount() == 17) mid = v;
    });
    frames(12);
    EXPECT_NEAR(mid, 0.5f, 1e-4f);
}

// One row of the loop table. Each cycle moves x by 4 from 0, so endX is 4 for Restart, 0 or 4 for
// PingPong with an even or odd count, and 4 * 4 = 16 for four Incremental cycles.
struct LoopCase {
    const char* name;
    int cycles;
    LoopType type;
    float endX;
    int wraps;  // times the progress jumps back
};

class Loops : public Tweens, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, CountCyclesAndEndWhereTheyShould) {
    const LoopCase& c = GetParam();
    int completes = 0, starts = 0;
    std::vector<float> seen;
    tween::moveLocalX(t, 4, 0.3f)
        .setEase(Ease::Linear)
        .setLoops(c.cycles, c.type)
        .onStart([&] { ++starts; })
        .onUpdate([&](float p) { seen.push_back(p); })
        .onComplete([&] { ++completes; });
    const int n = runOut();
    // Each 0.3 s cycle takes three frames with no extra frame between cycles, so time left over at
    // a cycle's end must carry into the next.
    EXPECT_EQ(n, 3 * c.cycles) << "three frames per cycle";
    EXPECT_EQ(t.localPosition().x, c.endX);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1) << "after the last cycle only";
    int wraps = 0;
    // A linear step changes progress by a third, while a restart drops it by about two thirds, so
    // a threshold of 0.5 tells them apart. PingPong turns around in steps of a third and counts no
    // wrap.
    for (std::size_t i = 1; i < seen.size(); ++i)
        if (seen[i] < seen[i - 1] - 0.5f || seen[i] > seen[i - 1] + 0.5f) ++wraps;
    EXPECT_EQ(wraps, c.wraps);
}

INSTANTIATE_TEST_SUITE_P(Types, Loops,
                         ::testing::Values(LoopCase{"Once", 1, LoopType::Restart, 4, 0},
                                           LoopCase{"RestartThrice", 3, LoopType::Restart, 4, 2},
                                           LoopCase{"PingPongTwice", 2, LoopType::PingPong, 0, 0},
                                           LoopCase{"PingPongThrice", 3, LoopType::PingPong, 4, 0},
                                           LoopCase{"IncrementalFour", 4, LoopType::Incremental, 16,
                                                    3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Tweens, IncrementalRotationAddsEachLoop) {
    t.setLocalEulerAngles({0, 0, 180});
    // Each 2 s loop adds 90 degrees to the last: 270 after one loop, 180 + 4 * 90 = 540 after
    // four. The angle is not wrapped back into 0..360.
    tween::rotateBy(t, 90, 2).setEase(Ease::Linear).setLoops(4, LoopType::Incremental);
    frames(20);
    EXPECT_NEAR(t.localEulerAngles().z, 270, 1e-3);
    frames(70);
    EXPECT_EQ(t.localEulerAngles().z, 540);
}

TEST_F(Tweens, TurnAboutTheVerticalAxisThenAgainAfterAPause) {
    t.setLocalEulerAngles({0, 15, 180});
    int turns = 0;
    // The lambda refers to turn itself by reference, so turn has to stay in scope while frames
    // run. Each completed turn schedules the next one after a pause.
    std::function<void()> turn = [&] {
        tween::rotateLocalEulerBy(t, {0, 360, 0}, 1).setEase(Ease::Linear).onComplete([&] {
            ++turns;
            tween::delayedCall(object, 0.1f, turn);
        });
    };
    turn();
    frames(5);
    EXPECT_NEAR(t.localEulerAngles().y, 15 + 180, 1e-3);
    EXPECT_EQ(t.localEulerAngles().z, 180) << "the other angles are left alone";
    frames(20);
    // 25 frames are 2.5 s: two 1 s turns and one 0.1 s pause fit, a third turn does not.
    EXPECT_EQ(turns, 2);
}

TEST_F(Tweens, ForeverLoopsUntilKilled) {
    bool completed = false;
    const TweenHandle h =
        tween::moveLocalY(t, 1, 0.5f).setLoops(-1, LoopType::PingPong).onComplete([&] {
            completed = true;
        });
    // 20 s, or 40 passes of 0.5 s, without the tween ending by itself.
    frames(200);
    EXPECT_TRUE(h.alive());
    EXPECT_TRUE(tween::isTweening(t));
    EXPECT_TRUE(std::isinf(h.totalDuration()));
    EXPECT_TRUE(tween::kill(world, h.id()));
    EXPECT_FALSE(h.alive());
    EXPECT_FALSE(tween::isTweening(t));
    frames(5);
    // A kill ends the tween without reporting completion.
    EXPECT_FALSE(completed);
}

TEST_F(Tweens, UnscaledTweensRunAtTimeScaleZeroScaledOnesHold) {
    GameObject& panel = world.createObject("panel");
    int scaledStarts = 0;
    tween::moveLocalX(t, 10, 0.5f).setDelay(0.1f).onStart([&] { ++scaledStarts; });
    tween::moveLocalX(panel.transform(), 10, 0.5f).setUnscaled().setDelay(0.1f);
    world.time().setTimeScale(0);
    // One second of frames covers the 0.1 s delay and 0.5 s move of the unscaled tween, while the
    // scaled one stays in its delay.
    frames(10);
    EXPECT_EQ(t.localPosition().x, 0);
    EXPECT_EQ(scaledStarts, 0) << "a scaled delay holds too";
    EXPECT_EQ(panel.transform().localPosition().x, 10);
    world.time().setTimeScale(1);
    frames(10);
    EXPECT_EQ(t.localPosition().x, 10);
}

TEST_F(Tweens, KillAndIsTweeningByTarget) {
    Color tint = Color::white();
    GameObject& other = world.createObject("other");
    tween::moveLocalX(t, 3, 1);
    tween::scaleTo(t, 2.0f, 1);
    tween::alphaTo(object, tint, 0, 1);
    tween::moveLocalX(other.transform(), 3, 1);
    EXPECT_TRUE(tween::isTweening(t));
    // The address of the tweened colour works as a key of its own, apart from the object the tween
    // is bound to.
    EXPECT_TRUE(tween::isTweening(world, &tint));
    EXPECT_EQ(tween::kill(t), 2u) << "the transform's own tweens";
    EXPECT_FALSE(tween::isTweening(t));
    EXPECT_TRUE(tween::isTweening(object)) << "the colour tween is bound to the object";
    EXPECT_EQ(tween::kill(object), 1u);
    EXPECT_FALSE(tween::isTweening(object));
    EXPECT_TRUE(tween::isTweening(other.transform()));
    // Just the move on the other object is left by now.
    EXPECT_EQ(tween::cancelAll(world), 1u);
    EXPECT_EQ(tweens.activeCount(), 0u);
    frames(3);
    // No frame ran before the kills, so neither the position nor the colour may have changed.
    EXPECT_EQ(t.localPosition().x, 0);
    EXPECT_EQ(tint, Color::white());
}

TEST_F(Tweens, KillingItselfInsideACallbackStopsEverythingAfter) {
    int updates = 0, completes = 0;
    // Declared before the tween so the callback can capture it by reference; by the time an update
    // runs, the assignment has filled it in.
    TweenHandle h;
    h = tween::moveLocalX(t, 3, 1).onUpdate([&](float) {
        if (++updates == 3) h.kill();
    });
    h.onComplete([&] { ++completes; });
    frames(20);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 0);
    EXPECT_LT(t.localPosition().x, 3);
}

TEST_F(Tweens, CompleteInsideACallbackOfAnotherTweenAndChaining) {
    std::vector<std::string> order;
    TweenHandle second = tween::moveLocalY(t, 2, 5).onComplete([&] { order.push_back("second"); });
    tween::moveLocalX(t, 1, 0.2f).onComplete([&] {
        order.push_back("first");
        // Ends a 5 s move after only 0.2 s. Ten frames would carry it through just 1 s, so
        // reaching y = 2 and logging "second" depend on this call.
        second.complete();
        tween::scaleTo(t, 3.0f, 0.2f).onComplete([&] { order.push_back("chained"); });
    });
    frames(10);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "chained"}));
    EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(t.localScale(), (Vec3{3, 3, 3}));
}

TEST_F(Tweens, RelativeMovesStartFromWhereTheObjectIsWhenTheDelayEnds) {
    t.setPosition({1, 1, 0});
    // Starts at 0.2 s from the moved position (5, 1) and ends at (5, 4). Reading the start at
    // creation would lead to (1, 4).
    tween::moveBy(t, {0, 3, 0}, 0.3f).setDelay(0.2f);
    // Starts at 1.0 s, after the first move has ended, and adds 2 to x: (7, 4).
    tween::moveLocal(t, {2, 0, 0}, 0.3f).setRelative().setDelay(1.0f);
    world.step(0.1f);
    t.setPosition({5, 1, 0});  // moved by something else during the delay
    frames(6);
    EXPECT_EQ(t.position(), (Vec3{5, 4, 0}));
    frames(10);
    EXPECT_EQ(t.position(), (Vec3{7, 4, 0}));
}

TEST_F(Tweens, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    tween::moveX(t, 6, 1).setEase(Ease::Linear);
    for (int i = 0; i < 12; ++i) {
        // Another writer changes y before each step. If moveX wrote back a whole stored position,
        // y would not reach 12.
        t.setPosition({t.position().x, t.position().y + 1, 0});  // a fall, say
        world.step(0.1f);
    }
    EXPECT_EQ(t.position().x, 6);
    EXPECT_EQ(t.position().y, 12);
}

TEST_F(Tweens, FromIsShownAtOnceAndDuringTheDelay) {
    t.setLocalScale({1, 1, 1});
    // setFrom writes the start scale during the call, before a step has run. Otherwise the object
    // would show at full size through the 0.6 s delay and then snap to zero.
    tween::scaleTo(t, 0.9f, 1).setFrom(0.0f).setDelay(0.6f).setEase(Ease::OutBounce);
    EXPECT_EQ(t.localScale(), (Vec3{0, 0, 0}));
    frames(5);
    EXPECT_EQ(t.localScale(), (Vec3{0, 0, 0}));
    frames(20);
    EXPECT_EQ(t.localScale(), (Vec3{0.9f, 0.9f, 0.9f}));
}

TEST_F(Tweens, DestroyedObjectDropsItsTweensWithoutCallbacks) {
    GameObject& doomed = world.createObject("doomed");
    Color tint = Color::white();
    bool completed = false;
    int afterDestroy = 0;
    // Raised after the step that carries out the destruction, so afterDestroy counts just the
    // setter calls that come later.
    bool destroyed = false;
    tween::moveLocalX(doomed.transform(), 3, 1).onComplete([&] { completed = true; });
    tween::colorTo(doomed, tint, Color::black(), 1);
    tween::value(doomed, 0, 1, 1, [&](float) { afterDestroy += destroyed ? 1 : 0; });
    frames(2);
    world.destroy(&doomed);
    world.step(0.1f);
    destroyed = true;
    EXPECT_EQ(tweens.activeCount(), 0u);
    frames(20);
    EXPECT_FALSE(completed);
    EXPECT_EQ(afterDestroy, 0);
}

TEST_F(Tweens, AccessorTweenEndsWithItsComponent) {
    struct Tinted : Behaviour<Tinted> {
        Color color = Color::white();
    };
    Tinted& sprite = object.addComponent<Tinted>();
    int sets = 0;
    // The getter and setter are opaque closures, so the two pointers name the object and component
    // they belong to. Without them the system could not tell that destroying sprite must end the
    // tween.
    tween::alphaTo(world,
                   ColorAccessor{[&] { return sprite.color; },
                                 [&](const Color& c) {
                                     sprite.color = c;
                                     ++sets;
                                 },
                                 &object, &sprite},
                   0, 1)
        .setEase(Ease::Linear);
    frames(5);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4f);
    EXPECT_EQ(sprite.color.r, 1) << "alpha only";
    EXPECT_TRUE(tween::isTweening(world, &sprite));
    world.destroy(&sprite);
    // Allows one more write in the frame that destroys the component; any beyond that would land
    // in a freed object.
    const int setsBefore = sets + 1;  // the destroying frame's pass still runs
    frames(10);
    EXPECT_LE(sets, setsBefore);
    EXPECT_FALSE(tween::isTweening(world, &sprite));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, ComponentBoundTweensEndWithTheComponentAlone) {
    struct Counter : Behaviour<Counter> {
        int shown = 0;
        Color tint = Color::white();
        // Three kinds of tween bound to the component itself, whose callbacks and target reach
        // into its fields.
        void start() override {
            tween::valueInt(*this, 0, 100, 1, [this](int v) { shown = v; });
            tween::alphaTo(*this, tint, 0, 1);
            tween::delayedCall(*this, 0.5f, [this] { shown = -1; });
        }
    };
    Counter& c = object.addComponent<Counter>();
    // At 0.3 s the delayed call, due after 0.5 s, has not run, so the three tweens are still
    // active and shown holds the count-up.
    frames(3);
    EXPECT_GT(c.shown, 0);
    EXPECT_EQ(tweens.activeCount(), 3u);
    world.destroy(&c);
    world.step(0.1f);
    EXPECT_EQ(tweens.activeCount(), 0u);
    // The object outlives its component, so the tweens had to end through the component binding
    // and not with the object.
    EXPECT_EQ(world.objectCount(), 1u);
    frames(10);  // would write into the freed component
}

TEST_F(Tweens, AlphaKeepsColourChangesMadeByOthers) {
    Color tint = Color::white();
    tween::alphaTo(object, tint, 0, 1).setEase(Ease::Linear);
    frames(3);
    // The tween must read the current colour on each update and replace the alpha alone; a colour
    // stored at the start would undo this change.
    tint.g = 0.25f;
    frames(10);
    EXPECT_EQ(tint, (Color{1, 0.25f, 1, 0}));
}

TEST_F(Tweens, IntegerCountUpHitsEveryValueInOrderAndEndsExactly) {
    std::vector<int> shown;
    // One value per frame, so ten for the 1 s tween even though 15 frames run. The first is
    // 123456.7, rounded to 123457.
    tween::valueInt(world, 0, 1234567, 1, [&](int v) { shown.push_back(v); }).setEase(Ease::Linear);
    frames(15);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), 123457);  // a tenth, rounded to nearest
    EXPECT_EQ(shown.back(), 1234567);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    shown.clear();
    tween::valueInt(world, 10, 3, 0.3f, [&](int v) { shown.push_back(v); }).setEase(Ease::Linear);
    frames(5);
    // Counting down by 7 over three frames gives 7.67, 5.33 and 3, which round to 8, 5 and 3.
    EXPECT_EQ(shown, (std::vector<int>{8, 5, 3}));
}

TEST_F(Tweens, PunchReturnsExactlyToTheStartAndNeverSwingsBackWithoutElasticity) {
    t.setLocalScale({1, 1, 1});
    float lowest = 1, highest = 1;
    // The final 0 is the elasticity: the scale may swing out and return to 1 but not drop below
    // it.
    tween::punchScale(t, {0.5f, 0.25f, 0.25f}, 2, 5, 0).onUpdate([&](float) {
        lowest = std::min(lowest, t.localScale().x);
        highest = std::max(highest, t.localScale().x);
    });
    // 150 frames are 2.5 s, past the 2 s punch, so the exact comparison sees the settled scale.
    HeadlessDriver(world, 1.0f / 60).runFrames(150);
    EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
    EXPECT_GE(lowest, 1.0f);
    EXPECT_GT(highest, 1.3f);
}

TEST_F(Tweens, FloatFieldAndDelayedCall) {
    float fill = 0;
    bool called = false;
    tween::floatTo(object, fill, 1, 0.5f);
    // 0.35 s falls between frames 3 and 4, so the call comes in the first frame at or past it.
    tween::delayedCall(object, 0.35f, [&] { called = true; });
    frames(3);
    EXPECT_FALSE(called);
    frames(1);
    EXPECT_TRUE(called);
    frames(2);
    EXPECT_EQ(fill, 1);
}

TEST_F(Tweens, SceneLoadEndsUnboundTweensAndKeepsThoseOfSurvivors) {
    world.scenes().add("Next", [](World&) {});
    GameObject& manager = world.createObject("manager");
    world.dontDestroyOnLoad(manager);
    int unbound = 0, bound = 0;
    // Bound to the world alone, this tween has no object to keep it through a scene load, unlike
    // the one bound to manager.
    tween::value(world, 0, 1, 5, [&](float) { ++unbound; });
    tween::value(manager, 0, 1, 5, [&](float) { ++bound; });
    world.scenes().load("Next");
    world.step(0.1f);
    // Counts are taken after the loading frame, so the test does not depend on how many updates
    // happen within it.
    const int unboundAtLoad = unbound, boundAtLoad = bound;
    frames(5);
    EXPECT_EQ(unbound, unboundAtLoad);
    // Five frames, five updates: the surviving tween carries on without missing one.
    EXPECT_EQ(bound, boundAtLoad + 5);
}

TEST_F(Tweens, PoolIsReusedSoSteadyChurnDoesNotGrowIt) {
    // Taken before a tween exists, so the initial pool must already hold the 200 tweens alive in
    // one round. 10,000 are made in total, which works only if ended ones give their slots back.
    const std::size_t pool = tweens.poolSize();
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 200; ++i)
            tween::moveLocalX(t, static_cast<float>(i), 0.1f);
        frames(2);
    }
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_EQ(tweens.poolSize(), pool);
}

TEST_F(Tweens, HandleOfAnEndedTweenIsInert) {
    TweenHandle h = tween::moveLocalX(t, 1, 0.1f);
    frames(3);
    EXPECT_FALSE(h.alive());
    // A new tween may now sit in the same pool slot; the old handle must not reach it.
    TweenHandle fresh = tween::moveLocalY(t, 1, 1);
    // Setters on a dead handle must still return a handle, so a chain runs through without
    // reaching the tween now in the slot.
    h.setEase(Ease::InBack).setLoops(-1).kill();
    EXPECT_TRUE(fresh.alive());
    EXPECT_EQ(h.totalDuration(), 0);
    // A default handle refers to no tween and must accept the same calls.
    TweenHandle none;
    none.setDelay(1).onComplete([] {}).kill();
    EXPECT_FALSE(none.alive());
}

TEST_F(Tweens, FirstUseAddsTheSystemToAWorldWithoutOne) {
    World bare;
    GameObject& o = bare.createObject("o");
    // Asking about tweens must work without a system and leave the world unchanged; the creating
    // call below is what adds it.
    EXPECT_FALSE(tween::isTweening(o.transform()));
    EXPECT_EQ(bare.system<TweenSystem>(), nullptr) << "queries add nothing";
    tween::moveLocalX(o.transform(), 2, 0.2f);
    ASSERT_NE(bare.system<TweenSystem>(), nullptr);
    HeadlessDriver(bare, 0.1f).runFrames(3);
    EXPECT_EQ(o.transform().localPosition().x, 2);
}

}  // namespace
