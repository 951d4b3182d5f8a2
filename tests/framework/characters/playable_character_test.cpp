// The playable-character base and its animation state machine: the default updater feeds it,
// and a pause stops its clock until a resume.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "framework/characters/playable_character.h"

namespace framework {
namespace {

struct Stage {
    engine::World world;
    engine::Animator* animator = nullptr;
    PlayableCharacter* character = nullptr;

    Stage() {
        world.addSystem<engine::AnimationSystem>();
        auto c = std::make_shared<engine::AnimatorController>();
        // Grounded is added as true, the opposite of what the first test expects, so a false there
        // must have been written by the updater.
        c->addBool("Grounded", true);
        engine::AnimationClip run;
        run.frames = {"run_1", "run_2"};
        run.frameRate = 10;
        c->addState("Run", run);
        engine::GameObject& o = world.createObject("Character");
        animator = &o.addComponent<engine::Animator>(c);
        character = &o.addComponent<PlayableCharacter>();
        world.step(0.02f);
    }
    void run(float seconds) {
        // The float sum may round to one step more or less than the exact quotient, so callers
        // should not count on an exact number of steps.
        for (float t = 0; t < seconds; t += 0.02f)
            world.step(0.02f);
    }
};

TEST(PlayableCharacter, TheDefaultUpdaterFeedsTheStateMachine) {
    Stage s;
    s.run(0.1f);
    EXPECT_EQ(s.character->animator(), s.animator);
    EXPECT_FALSE(s.animator->getBool("Grounded")) << "no ground below: the updater said so";
}

TEST(PlayableCharacter, PauseStopsTheAnimationAndResumeRunsItAgain) {
    Stage s;
    s.character->ShouldPauseAnimation(true);
    EXPECT_EQ(s.animator->speed(), 0);
    // Taken after the pause, so the later comparison shows that the clock stood still for the
    // whole half second.
    const float at = s.animator->normalizedTime();
    s.run(0.5f);
    EXPECT_FLOAT_EQ(s.animator->normalizedTime(), at);
    s.character->ShouldPauseAnimation(false);
    EXPECT_EQ(s.animator->speed(), 1);
    s.run(0.5f);
    // 0.5 / 0.2 is 2.5 loops. The normalized time keeps counting past 1, and asking for more than
    // 2 leaves room for rounding.
    EXPECT_GT(s.animator->normalizedTime(), at + 2) << "half a second of a 0.2-s loop";
}

}  // namespace
}  // namespace framework
