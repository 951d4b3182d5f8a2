/*
 * Drives an Animator through a small state machine and checks its states, sprites, clip events and
 * timing. The fixture puts an Animator and an event Listener on one object in a World whose steps
 * last 0.1 s, which is one frame of the default 10 fps clips. Tests set parameters and then either
 * run whole world frames or call advance on the animator with a chosen time. Expected results
 * follow from clip lengths, for example 0.4 s for the looping Idle clip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/headless_driver.h"
#include "engine/core/world.h"

namespace {

using namespace engine;
using Mode = AnimatorCondition::Mode;

// A clip lasts frames / fps seconds and its sprites are numbered from 0: four frames of "idle" at
// 10 fps give idle_0 to idle_3 over 0.4 s.
AnimationClip clip(std::string name, int frames, bool loop, float fps = 10) {
    AnimationClip c;
    c.name = name;
    for (int i = 0; i < frames; ++i)
        c.frames.push_back(name + "_" + std::to_string(i));
    c.frameRate = fps;
    c.loop = loop;
    return c;
}

// Idle (looping, 0.4 s) ⇄ Run by "speed"; Jump while "Jumping"; Explode on the trigger from any
// state, back to Idle at its end; Pose by the int "anim".
std::shared_ptr<const AnimatorController> makeController() {
    // Each call builds a separate controller. Idle is added first and no default state is named;
    // the tests rely on animators starting in Idle.
    auto c = std::make_shared<AnimatorController>();
    c->addBool("Jumping");
    c->addInt("anim");
    c->addFloat("speed");
    c->addTrigger("explosion");
    AnimationClip idle = clip("idle", 4, true);
    // Blink is listed before Step although it comes later in the clip. The event test expects Step
    // first, so delivery must follow the times and not this order.
    idle.events = {{0.25f, "Blink", "", 0, 0}, {0.05f, "Step", "left", 1, 0.5f}};
    const int idleState = c->addState("Idle", idle);
    const int run = c->addState("Run", clip("run", 2, true));
    const int jump = c->addState("Jump", clip("jump", 2, false));
    AnimationClip boom = clip("boom", 3, false);
    // The event sits exactly at the end of the 0.3 s clip, the edge where a one-shot clip could
    // miss it or repeat it.
    boom.events = {{0.3f, "Gone", "", 0, 0}};
    const int explode = c->addState("Explode", boom);
    const int pose = c->addState("Pose", clip("pose", 1, true));
    // Greater and Less are both strict, so a speed of exactly 0.5 triggers neither this transition
    // nor the one back.
    c->when(c->addTransition(idleState, run), "speed", Mode::Greater, 0.5f);
    c->when(c->addTransition(run, idleState), "speed", Mode::Less, 0.5f);
    c->when(c->addTransition(idleState, jump), "Jumping", Mode::If);
    c->when(c->addTransition(jump, idleState), "Jumping", Mode::IfNot);
    c->when(c->addTransition(idleState, pose), "anim", Mode::Equals, 2);
    c->when(c->addTransition(pose, idleState), "anim", Mode::NotEqual, 2);
    c->when(c->addAnyStateTransition(explode), "explosion", Mode::If);
    AnimatorTransition& back = c->addTransition(explode, idleState);
    back.hasExitTime = true;
    // Exit time is measured in clip lengths: 1 means the 0.3 s clip has played through once. No
    // condition is attached, so time alone leads back to Idle.
    back.exitTime = 1;
    return c;
}

// Sits on the same object as the Animator and notes the function name of each event it receives,
// in order of arrival.
struct Listener : Behaviour<Listener>, AnimationEventReceiver {
    std::vector<std::string> calls;
    void onAnimationEvent(const AnimationEvent& e) override { calls.push_back(e.function); }
};

class AnimatorTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, and those below are built from the
    // world or from the object, so the world has to stay first.
    World world;
    AnimationSystem& system = world.addSystem<AnimationSystem>();
    HeadlessDriver driver{world, 0.1f};
    GameObject& object = world.createObject("Hoofling");
    Animator& animator = object.addComponent<Animator>(makeController());
    Listener& listener = object.addComponent<Listener>();

    void frames(int n) { driver.runFrames(n); }
    int calls(const std::string& name) const {
        return static_cast<int>(std::count(listener.calls.begin(), listener.calls.end(), name));
    }
};

TEST_F(AnimatorTest, ConditionsOnEachParameterTypeLeadToTheirStates) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* state;
    };
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"float above", [](Animator& a) { a.setFloat("speed", 1.0f); }, "Run"},
        {"float not above", [](Animator& a) { a.setFloat("speed", 0.5f); }, "Idle"},
        {"bool true", [](Animator& a) { a.setBool("Jumping", true); }, "Jump"},
        {"int equal", [](Animator& a) { a.setInt("anim", 2); }, "Pose"},
        {"int not equal", [](Animator& a) { a.setInt("anim", 3); }, "Idle"},
        {"trigger", [](Animator& a) { a.setTrigger("explosion"); }, "Explode"},
    };
    for (const Case& c : cases) {
        // A new controller puts the animator back in its starting state with default parameters,
        // so no case inherits what the previous one set.
        animator.setController(makeController());  // fresh state and parameters
        c.set(animator);
        frames(1);
        EXPECT_EQ(animator.currentStateName(), c.state) << c.what;
    }
    animator.setController(makeController());
    animator.setFloat("speed", 2);
    frames(1);
    animator.setFloat("speed", 0);
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Idle");  // and back by the less-than condition
}

TEST_F(AnimatorTest, TriggerIsUsedOnceAndExitTimeReturns) {
    animator.setTrigger("explosion");
    // A set trigger reads as true through getBool until a transition uses it or resetTrigger
    // clears it.
    EXPECT_TRUE(animator.getBool("explosion"));
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Explode");
    EXPECT_FALSE(animator.getBool("explosion"));  // used up by the transition
    frames(3);                                    // the 0.3 s clip ends
    EXPECT_EQ(animator.currentStateName(), "Idle");
    frames(5);
    EXPECT_EQ(animator.currentStateName(), "Idle");  // no second explosion

    // The reset comes before any frame has run, so no transition gets to see the trigger.
    animator.setTrigger("explosion");
    animator.resetTrigger("explosion");
    frames(2);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnState) {
    animator.setTrigger("explosion");
    frames(2);
    // The third frame below must still fall before the clip's end, otherwise the exit time would
    // lead to Idle and the comparison would be about another state.
    const float t = animator.normalizedTime();
    animator.setTrigger("explosion");
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Explode");
    EXPECT_GT(animator.normalizedTime(), t);     // kept going, not started over
    EXPECT_TRUE(animator.getBool("explosion"));  // not used: still set
}

TEST_F(AnimatorTest, SpeedZeroPausesFramesAndEvents) {
    frames(1);
    const std::string sprite(animator.currentSprite());
    const float t = animator.normalizedTime();
    // The frame above has passed Step at 0.05 s, so the listener already holds a call; the check
    // below is that the number does not grow over 20 paused frames.
    const std::size_t events = listener.calls.size();
    animator.setSpeed(0);
    frames(20);
    EXPECT_EQ(animator.currentSprite(), sprite);
    // Exact equality is intended: at speed 0 nothing at all may be added to the time.
    EXPECT_EQ(animator.normalizedTime(), t);
    EXPECT_EQ(listener.calls.size(), events);
    animator.setFloat("speed", 1);  // transitions without exit time still follow parameters
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Run");
    animator.setSpeed(1);
    frames(1);
    EXPECT_GT(animator.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, MissingOrMistypedParametersAreSkipped) {
    animator.setBool("isFly", true);
    animator.setTrigger("canExplode");
    animator.setInt("Jumping", 1);    // a bool, not an int
    // If this were converted to a number above 0.5, the animator would go to Run, and a converted
    // Jumping would lead to Jump. Idle after two frames shows that both calls were ignored.
    animator.setBool("speed", true);  // a float, not a bool
    EXPECT_FALSE(animator.getBool("isFly"));
    EXPECT_EQ(animator.getInt("nothing"), 0);
    EXPECT_EQ(animator.getFloat("Jumping"), 0.0f);
    EXPECT_FALSE(animator.getBool("Jumping"));
    EXPECT_FALSE(animator.hasParameter("isFly"));
    frames(2);
    EXPECT_EQ(animator.currentStateName(), "Idle");

    // An animator without a controller has to accept the same calls and a world step, reporting an
    // empty state name.
    Animator& bare = world.createObject("Bare").addComponent<Animator>();  // no controller
    bare.setBool("Grounded", true);
    EXPECT_FALSE(bare.getBool("Grounded"));
    EXPECT_EQ(bare.currentStateName(), "");
    frames(1);
}

TEST_F(AnimatorTest, EventsFireAtClipTimesAcrossSkippedFramesAndLoops) {
    std::vector<std::string> viaCallback;
    // The callback and the listener component both get each event, so the two lists must end up
    // equally long.
    animator.setOnEvent([&](const AnimationEvent& e) { viaCallback.push_back(e.function); });
    animator.advance(0.3f);  // skips frames 0..2 at once: both events passed
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"Step", "Blink"}));
    // On the running clock the second loop spans 0.4 to 0.8, with Step due at 0.45 and Blink at
    // 0.65.
    animator.advance(0.5f);  // 0.3 → 0.8: through the loop end, both again
    EXPECT_EQ(calls("Step"), 2);
    EXPECT_EQ(calls("Blink"), 2);
    animator.advance(1.6f);  // four more loops
    EXPECT_EQ(calls("Step"), 6);
    EXPECT_EQ(calls("Blink"), 6);
    EXPECT_EQ(viaCallback.size(), listener.calls.size());
    // The seventh loop began at 2.40, so its Step is not due before 2.45.
    animator.advance(0.01f);  // 2.40 → 2.41: nothing due
    EXPECT_EQ(calls("Step"), 6);
}

TEST_F(AnimatorTest, EventAtTheEndOfAOneShotClipFiresOnce) {
    animator.play("Explode");
    animator.advance(0.5f);  // past the end in one go
    animator.advance(0.5f);
    // Counted by name, because the exit time may already have led back to Idle, whose own events
    // go to the same list.
    EXPECT_EQ(calls("Gone"), 1);
}

TEST_F(AnimatorTest, FramesReportTheirSprites) {
    std::vector<std::string> shown;
    // Set before play, so that the sprite shown on entering Idle is reported as well. Five steps
    // then walk through the four frames and wrap round to idle_1.
    animator.setOnFrameChanged([&](std::string_view s) { shown.emplace_back(s); });
    animator.play("Idle");
    EXPECT_EQ(animator.currentSprite(), "idle_0");
    for (int i = 0; i < 5; ++i)
        animator.advance(0.1f);
    EXPECT_EQ(shown, (std::vector<std::string>{"idle_0", "idle_1", "idle_2", "idle_3", "idle_0",
                                               "idle_1"}));
    // With Jumping false, the transition from Jump to Idle would be free to fire.
    animator.setBool("Jumping", true);  // stay in the jump
    animator.play("Jump");
    animator.advance(1.0f);  // a one-shot clip holds its last frame
    EXPECT_EQ(animator.currentSprite(), "jump_1");
    // Normalized time keeps counting after a one-shot clip ends: 1.0 s over a 0.2 s clip is about
    // 5, while the sprite stays on the last frame.
    EXPECT_GT(animator.normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, PlayJumpsAndUnknownStatesAreIgnored) {
    animator.play("Pose");
    EXPECT_EQ(animator.currentStateName(), "Pose");
    animator.play("Nowhere");
    EXPECT_EQ(animator.currentStateName(), "Pose");
    // The second argument is a normalized start: 0.5 of four frames is index 2. The state and
    // sprite change at once, without a frame being run.
    animator.play("Idle", 0.5f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    EXPECT_EQ(animator.currentSprite(), "idle_2");
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileTimeStands) {
    // The fixture's own animator stays on scaled time as the control. Two frames of 0.1 s over the
    // 0.4 s Idle clip give 0.5 for the unscaled one.
    Animator& menu = world.createObject("Menu").addComponent<Animator>(makeController());
    menu.setUpdateMode(AnimatorUpdateMode::UnscaledTime);
    world.time().setTimeScale(0);
    frames(2);
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    EXPECT_NEAR(menu.normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, LoopingExitTimeCountsEveryLoop) {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("go");
    const int a = c->addState("A", clip("a", 4, true));
    const int b = c->addState("B", clip("b", 1, true));
    AnimatorTransition& t = c->addTransition(a, b);
    t.hasExitTime = true;
    // On a looping clip the exit point recurs at 0.5, 1.5, 2.5 and so on, and it must be passed
    // while "go" is true.
    t.exitTime = 0.5f;
    c->when(t, "go", Mode::If);
    animator.setController(c);
    frames(3);  // normalized 0.75: the half-way point passed with "go" off
    animator.setBool("go", true);
    // This frame moves from 0.75 to 1.0, which crosses no exit point; the two after it reach 1.5
    // and leave for B.
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "A");  // waits for the next loop's half
    frames(2);
    EXPECT_EQ(animator.currentStateName(), "B");
}

TEST_F(AnimatorTest, CopiesAndReactivationStartFresh) {
    animator.setSpeed(2);
    animator.setTrigger("explosion");
    frames(1);
    ASSERT_EQ(animator.currentStateName(), "Explode");
    GameObject& copy = world.instantiate(object);
    Animator* other = copy.getComponent<Animator>();
    // The copy shares the controller and takes over the speed, but not the running state: the
    // original is in Explode while the copy starts in Idle.
    EXPECT_EQ(other->controller(), animator.controller());
    EXPECT_EQ(other->speed(), 2.0f);
    EXPECT_EQ(other->currentStateName(), "Idle");

    object.setActive(false);
    object.setActive(true);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.setKeepStateOnDisable(true);
    animator.play("Pose");
    object.setActive(false);
    object.setActive(true);
    EXPECT_EQ(animator.currentStateName(), "Pose");
    // The original and its copy count once each, so switching the object off and on must not leave
    // a second registration behind.
    EXPECT_EQ(system.animatorCount(), 2u);
}

TEST_F(AnimatorTest, HandlersMayDeactivateTheirObject) {
    // The callback runs before the event reaches components on the object. Deactivating here
    // therefore keeps even Step from the listener, and Blink, due later in the same advance, is
    // dropped too.
    animator.setOnEvent([&](const AnimationEvent& e) {
        if (e.function == "Step") object.setActive(false);
    });
    animator.advance(1.0f);               // Step comes first: nothing after it in this update
    EXPECT_TRUE(listener.calls.empty());  // the listener went inactive with the object
    frames(3);
    EXPECT_FALSE(object.activeInHierarchy());
}

}  // namespace
