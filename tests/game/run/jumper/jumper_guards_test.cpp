// The jump guards: the tutorial's first lessons, the cooldown between jumps, ground-only jumps;
// and the fall out of the world, which ends the magnet and the dash before the character goes.
#include <gtest/gtest.h>

#include <functional>

#include "framework/core/game_manager.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::contact;
using testing::startRun;

struct GuardCase {
    const char* name;
    std::function<void(Jumper&, LevelManager&)> setup;
    double secondTapAfter;  // seconds after the first tap; < 0: no second tap
    int jumpsLeft;          // after the taps
    float rises;            // the first tap lifts the character (1) or not (0)
};

class JumperGuards : public ::testing::TestWithParam<GuardCase> {};

TEST_P(JumperGuards, DecideWhetherATapJumps) {
    const GuardCase& c = GetParam();
    testing::GameWorld game("guards");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    ASSERT_TRUE(j.grounded());
    c.setup(j, lm);
    const float y = j.transform().position().y;
    j.MainActionStart();  // held: a full jump, still in the air for the second tap
    if (c.secondTapAfter >= 0) {
        game.run(c.secondTapAfter);
        j.MainActionStart();
    }
    game.frames(3);
    EXPECT_EQ(j._numberOfJumpsLeft, c.jumpsLeft) << c.name;
    if (c.rises > 0)
        EXPECT_GT(j.transform().position().y, y + 0.2f) << c.name;
    else
        EXPECT_NEAR(j.transform().position().y, y, 0.05f) << c.name;
}

void tutorialAt(LevelManager& lm, int step) {
    Constants::Instance().SetIsTutorialDone(false);
    framework::GameManager::instance()->setStatus(framework::GameStatus::BeforeGameStart);
    lm.tutorialStep = step;
}

INSTANTIATE_TEST_SUITE_P(
    Guards, JumperGuards,
    ::testing::Values(
        GuardCase{"tutorial before the jump lesson",
                  [](Jumper&, LevelManager& lm) { tutorialAt(lm, 1); }, -1, 2, 0},
        GuardCase{"tutorial at the jump lesson",
                  [](Jumper&, LevelManager& lm) { tutorialAt(lm, 2); }, -1, 1, 1},
        GuardCase{"cooldown refuses a second jump too soon",
                  [](Jumper& j, LevelManager&) { j.CooldownBetweenJumps = 0.5f; }, 0.2, 1, 1},
        GuardCase{"cooldown over", [](Jumper& j, LevelManager&) { j.CooldownBetweenJumps = 0.5f; },
                  0.55, 0, 1},
        GuardCase{"no cooldown", [](Jumper&, LevelManager&) {}, 0.2, 0, 1},
        GuardCase{"ground-only refuses the air jump",
                  [](Jumper& j, LevelManager&) { j.JumpsAllowedWhenGroundedOnly = true; }, 0.2, 1,
                  1}),
    [](const ::testing::TestParamInfo<GuardCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(JumperGuardsTutorial, TheJumpLessonAdvancesTheStep) {
    testing::GameWorld game("guards-step");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    tutorialAt(lm, 2);
    j.MainActionStart();
    EXPECT_EQ(lm.tutorialStep, 3);
}

using JumperFall = ::testing::Test;

TEST_F(JumperFall, AFallOutOfTheWorldEndsTheMagnetAndTheDashFirst) {
    testing::GameWorld game("fall-magnet");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().magnetTimer = 10;
    j.TriggerEnter(contact(game, "Magnet"));
    game.run(1.2);
    ASSERT_TRUE(lm.isMagnetTimerOn);
    ASSERT_TRUE(j.magnetEffect->activeSelf());
    lm.isDashTimerOn = true;
    j.instantDashPower = true;
    // Out through the bottom of the death box; the character's own death check finds it.
    j.transform().setPosition({j.transform().position().x, lm.DeathBounds.min().y - 5, 0});
    j.CheckDeathConditions();
    EXPECT_FALSE(lm.isMagnetTimerOn) << "the magnet ends with the fall";
    EXPECT_FALSE(j.magnetEffect->activeSelf());
    EXPECT_FALSE(lm.isDashTimerOn);
    EXPECT_FALSE(j.instantDashPower);
    EXPECT_EQ(j.fireBall, nullptr) << "the fireballs are gone";
    EXPECT_TRUE(lm.isFallenToPit);
    EXPECT_TRUE(lm.CurrentPlayableCharacters.empty()) << "and the character is killed";
}

}  // namespace
}  // namespace zoomaloo
