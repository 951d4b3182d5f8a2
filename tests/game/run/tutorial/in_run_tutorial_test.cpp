/*
 * Plays the in-run tutorial from a new player's launch to the normal run, and checks skipping, the
 * replay switch, the menu tutorial's record and the lesson banner separately. TutorialRun launches
 * through the splash and starts the run; playUntil then looks at the shared state of LevelManager
 * and InRunTutorial at short intervals and gives the input that the current lesson waits for.
 * Progress is read from LevelManager's tutorialStep, and a lesson that stops the world shows as a
 * Speed of 0. Both objects exist only once the "Game" scene has loaded, so they are not touched
 * before that.
 */
#include "game/run/tutorial/in_run_tutorial.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/store/settings.h"
#include "engine/ui/text.h"
#include "framework/core/game_manager.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/run/revive/revive.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

using framework::GameStatus;

GameStatus status() {
    auto* gm = framework::GameManager::instance();
    return gm ? gm->status() : GameStatus::None;
}

// A new player's launch: the splash, then the menu with the tutorial waiting for Play.
struct TutorialRun {
    // IsTutorialDone stays unset, so PlayState at the end begins the tutorial and not a normal
    // run.
    explicit TutorialRun(const std::string& name) : game(name) {
        game.boot();
        game.runUntilScene("Game", 15);
        game.frames(2);
        Constants::Instance().SetTotalBerries(100000);  // a fall in the gaps is revived
        LevelManager::Instance->PlayState();
    }
    // Looked up on each call and not stored, so a helper never holds on to an object from an
    // earlier scene.
    LevelManager& lm() { return *LevelManager::Instance; }
    InRunTutorial& tutorial() { return *InRunTutorial::instance; }
    // The press is held for two frames so that the game can see it. The release is only injected
    // here and takes effect when the caller next advances the game.
    void tap() {
        game.input().inject(engine::Action::MainAction, true);
        game.frames(2);
        game.input().inject(engine::Action::MainAction, false);
    }
    // Plays as a player who does what each lesson shows, until `done` or `limit` seconds.
    template <class F>
    bool playUntil(F done, double limit) {
        // A look every 0.15 s: from the checkpoint on the floor has gaps, and a hop at each look
        // keeps the Hoofling out of them.
        for (double t = 0; t < limit; t += 0.15) {
            // Checked before any input, so nothing more is pressed once the goal is reached. The
            // limit counts only the 0.15 s steps, so 30 s means about 200 looks, and the two
            // frames of each tap come on top.
            if (done()) return true;
            LevelManager& l = lm();
            // The branches run from the most specific state to the most general, and only one acts
            // per look. A lost life comes first, since the lessons go on only after the revive.
            if (status() == GameStatus::LifeLost && Revive::instance) {
                Revive::instance->ReviveCharacter();
            } else if (l.collectablesCount < tutorial().berriesTarget && l.tutorialStep <= 1) {
                ++l.collectablesCount;  // the berries lesson: one berry per look
            } else if (tutorial().ControllerSelectScreen->activeSelf()) {
                // The choice is made by direct calls, not by a tap, and stands before the speed
                // checks so that they do not answer this screen with a jump.
                l.ChangeController(false);
                l.CheckControllerPosition();
            } else if (l.Speed == 0 && l.tutorialStep == 3) {
                // Step 3 waits for a shot. This must stand before the next branch, which would
                // answer any stopped world with a tap.
                l.ManuallyFireOn();
            } else if (l.Speed == 0 || l.tutorialStep >= 8) {
                tap();
            }
            game.run(0.15);
        }
        // One more look, so that a goal reached during the last step still counts.
        return done();
    }
    testing::GameWorld game;
};

TEST(InRunTutorialTest, EveryLessonLeadsToANormalRun) {
    TutorialRun r("whole");
    EXPECT_EQ(status(), GameStatus::BeforeGameStart);
    // The goals use >= because the step can move on between two looks; the limits are simulated
    // seconds.
    ASSERT_TRUE(r.playUntil([&] { return r.lm().tutorialStep >= 2; }, 30));
    EXPECT_EQ(r.lm().Speed, 0) << "the world stops for the jump lesson";
    EXPECT_TRUE(r.lm().handAnimator->gameObject().activeSelf());
    EXPECT_EQ(r.lm().handAnimator->getInt("anim"), 1);
    ASSERT_TRUE(r.playUntil([&] { return r.lm().tutorialStep >= 4; }, 60)) << "fireball lesson";
    ASSERT_TRUE(r.playUntil([&] { return r.lm().tutorialStep >= 7; }, 60)) << "high and double";
    ASSERT_TRUE(r.playUntil([&] { return r.lm().tutorialStep >= 9; }, 60)) << "checkpoint";
    EXPECT_TRUE(r.tutorial().uiTutorialStep.isFiftyFansAchieved || r.lm().tutorialStep == 9);
    ASSERT_TRUE(r.playUntil([&] { return Constants::Instance().IsTutorialDone(); }, 150))
        << "step " << r.lm().tutorialStep << ", status " << static_cast<int>(status()) << ", speed "
        << r.lm().Speed << ", at " << r.lm().DistanceTraveled << " m";
    EXPECT_EQ(status(), GameStatus::GameInProgress);
    EXPECT_EQ(r.game.store().getInt("IngameTutorialDone", 0), 1);
    // The result is not asserted here, because the check of step 12 below fails with the actual
    // step if the time runs out.
    r.playUntil([&] { return r.lm().tutorialStep == 12; }, 10);
    EXPECT_EQ(r.lm().tutorialStep, 12);
    EXPECT_FLOAT_EQ(r.lm().FireButton->parent()->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(r.lm().SpecialFireButton->parent()->transform().localScale().x, 1);
}

TEST(InRunTutorialTest, SkipRightAfterTheButtonShowsLeavesNoLessonStuck) {
    TutorialRun r("skip");
    // Waits for the button itself and not for a step number, so the skip comes at the earliest
    // look that finds it visible.
    ASSERT_TRUE(r.playUntil([&] { return r.tutorial().skipTutorialButton->activeSelf(); }, 90));
    r.tutorial().SkipTutorial();
    r.game.run(1);
    EXPECT_EQ(status(), GameStatus::GameInProgress);
    // Not an exact match, since in a normal run the speed has already begun to rise during the
    // second that passed.
    EXPECT_GE(r.lm().Speed, r.lm().InitialSpeed);
    EXPECT_EQ(r.game.store().getInt("IngameTutorialDone", 0), 1);
    EXPECT_FALSE(r.tutorial().skipTutorialButton->activeSelf());
    EXPECT_FALSE(r.lm().handAnimator->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(r.lm().FireButton->parent()->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(r.lm().SpecialFireButton->parent()->transform().localScale().x, 1);
    EXPECT_TRUE(Constants::Instance().IsTutorialDone());
}

// The count is set before the lesson has had any time to run, and playUntil is not used, so the
// timing is the game's own. The two waits add up to 3 s, just past the 2.7 s after which the jump
// lesson begins.
TEST(InRunTutorialTest, BerriesCollectedBeforeTheTextEndTheLessonAtOnce) {
    TutorialRun r("berries");
    r.lm().collectablesCount = 25;
    r.game.run(0.5);
    EXPECT_EQ(r.lm().Speed, r.lm().InitialSpeed);
    r.game.run(2.5);
    EXPECT_EQ(r.lm().tutorialStep, 2) << "the jump lesson 2.7 s later";
}

TEST(InRunTutorialTest, ReplaySwitchAndMenuTutorialRecord) {
    testing::GameWorld game("switch");
    game.boot();
    game.runUntilScene("Game", 15);
    game.frames(2);
    InRunTutorial& t = *InRunTutorial::instance;
    t.ShouldTutorialLoad(false);
    EXPECT_TRUE(Constants::Instance().IsTutorialDone());
    EXPECT_EQ(game.store().getInt("IngameTutorialDone", 0), 1);
    t.ShouldTutorialLoad(true);
    EXPECT_FALSE(Constants::Instance().IsTutorialDone());
    // The fallback is 1 here, so a missing key would fail: switching the tutorial back on must
    // really store a 0.
    EXPECT_EQ(game.store().getInt("IngameTutorialDone", 1), 0);
    // The menu tutorial waits for the in-run one.
    t.HooflingScreenUITutorial();
    game.frames(2);
    // The hand may be visible for another reason; what must not happen is that it is active and
    // plays animation 1.
    EXPECT_FALSE(t.mainMenuTutorialHand->gameObject().activeSelf() &&
                 t.mainMenuTutorialHand->getInt("anim") == 1);
    // A record whose menu tutorial is over keeps its step.
    Constants::Instance().record().IsUITutorialDone = true;
    // Set to 0 so that an accepted change to 1 would show. With the menu tutorial done,
    // SetUITutorialStep must ignore the call.
    t.uiTutorialStep.tutorialStep = 0;
    t.SetUITutorialStep(1);
    EXPECT_EQ(t.uiTutorialStep.tutorialStep, 0);
}

TEST(InRunTutorialTest, LessonBannerSlidesInWithTheTickAndLeaves) {
    testing::GameWorld game("banner");
    game.boot("Game");
    game.frames(2);
    InRunTutorial& t = *InRunTutorial::instance;
    t.TutorialDone("Collect 12 Berries", 1);
    // The slide and the hiding apply to the text's parent, so the test watches that object and not
    // the text.
    engine::GameObject* holder = t.tutorialDoneText->gameObject().parent();
    game.run(1.4);
    EXPECT_TRUE(holder->activeSelf());
    // After 1.4 s the banner has come to rest at a height of 150; after 3.6 s in all it is hidden
    // again.
    EXPECT_NEAR(holder->transform().localPosition().y, 150, 0.5f);
    // The tick is a sprite tag added to the given text after four spaces, and the exact comparison
    // covers both.
    EXPECT_EQ(t.tutorialDoneText->text(), "Collect 12 Berries    <sprite index= 0>");
    game.run(2.2);
    EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
}  // namespace zoomaloo
