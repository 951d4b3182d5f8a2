// Jump height: the early release and the tutorial's spent double jump.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/rigidbody2d.h"
#include "framework/core/game_manager.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::startRun;
using JumperJump = ::testing::Test;

// The highest point of one jump whose press is released after `hold` seconds.
float peakOfJump(bool proportional, double hold) {
    testing::GameWorld game("peak");
    Jumper& j = startRun(game);
    // This must come after startRun hands over the Jumper and before the press, since the flag
    // decides whether the release shortens the rise.
    j.JumpProportionalToPress = proportional;
    const float ground = j.transform().position().y;
    j.MainActionStart();
    float peak = ground;
    // Frames are sixtieths of a second and the product is truncated: a hold of 0.05 gives frame 3,
    // a hold of 1.0 gives frame 60, so both releases fall inside the 90 frames sampled.
    const int releaseFrame = static_cast<int>(hold * 60);
    for (int i = 0; i < 90; ++i) {
        if (i == releaseFrame) j.MainActionEnd();
        game.frames(1);
        peak = std::max(peak, j.transform().position().y);
    }
    return peak - ground;
}

TEST_F(JumperJump, EarlyReleaseEndsTheRiseSoonerUnlessJumpsAreFixed) {
    const float held = peakOfJump(true, 1.0);
    const float tapped = peakOfJump(true, 0.05);
    EXPECT_LT(tapped, held * 0.8f);
    EXPECT_NEAR(peakOfJump(false, 0.05), peakOfJump(false, 1.0), 0.05f)
        << "every jump has the same height";
}

TEST_F(JumperJump, TutorialBeforeStepSixSpendsTheDoubleJumpWithoutLift) {
    testing::GameWorld game("tutorial-double");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    // startRun marks the tutorial as done, so it is reopened afterwards; step 4 then lets the
    // first press advance to 5, still short of six.
    Constants::Instance().SetIsTutorialDone(false);
    framework::GameManager::instance()->setStatus(framework::GameStatus::BeforeGameStart);
    lm.tutorialStep = 4;
    j.MainActionStart();
    EXPECT_EQ(lm.tutorialStep, 5);
    game.run(0.2);
    // No frame runs between this reading and the check, so gravity adds nothing and a real lift
    // would show as a jump in velocity.
    const float before = j.body()->velocity().y;
    j.MainActionStart();
    EXPECT_EQ(j._numberOfJumpsLeft, 0) << "the second jump is spent";
    EXPECT_LT(j.body()->velocity().y, before + 1) << "but lifts nothing";
}

}  // namespace
}  // namespace zoomaloo
