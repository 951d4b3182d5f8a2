/*
 * Drives a whole headless game through GameWorld and checks the backbone of a run: the scene order
 * at launch, first-launch store values, the change from menu to run, speed, distance, spawn
 * permissions, recycling and the end of the run. Each test builds its own GameWorld under its own
 * name, boots it and steps at least one frame before it uses LevelManager::Instance, which comes
 * with the loaded scene. Tests then set the manager's public fields or let simulated seconds pass,
 * and compare the outcome with numbers worked out from the speed rules. Booting "Game" directly
 * skips the splash where the launch itself is not the subject.
 */
#include <gtest/gtest.h>

#include "framework/core/game_manager.h"
#include "game/online/backend_manager.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/world/distance_spawner.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

using framework::GameStatus;

// Gives None when there is no manager instance, so an early check fails on a value instead of
// dereferencing null.
GameStatus status() {
    auto* gm = framework::GameManager::instance();
    return gm ? gm->status() : GameStatus::None;
}

TEST(RunSpine, BootsThroughSplashAndLoadingIntoTheMenu) {
    testing::GameWorld game("boot");
    game.boot();
    EXPECT_EQ(game.world().scenes().activeScene(), "SplashScene");
    // The splash adds up to about 4 s, so the limit of 8 leaves slack. These are ASSERTs because
    // the rest of the test needs the loaded scene.
    ASSERT_TRUE(game.runUntilScene("GameLoading", 8)) << "splash: 2 s wait, 1 s fade, 1 s black";
    ASSERT_TRUE(game.runUntilScene("Game", 5));
    game.frames(2);
    ASSERT_NE(LevelManager::Instance, nullptr);
    EXPECT_EQ(status(), GameStatus::MainMenu);
    EXPECT_NE(BackendManager::instance, nullptr) << "the backend manager survives the scene loads";
    // First-launch values.
    EXPECT_EQ(game.store().getInt("SpecialFireCountDB", 0), 5);
    // The fallback 0 differs from the expected value, so a key that was never written fails the
    // check.
    EXPECT_EQ(game.store().getInt("portalselected", 0), 1);
    EXPECT_EQ(game.store().getInt("LevelToBeComplete", 0), 2);
    // Entries without an earning rule (starters, seasonal) are unlocked; earned ones are not.
    for (const char* key : {"0", "1", "2", "9", "10"})
        EXPECT_EQ(game.store().getInt(key, 0), 1) << key;
    // A locked entry has no key at all, which getInt with a fallback of 0 could not tell from a
    // stored 0.
    EXPECT_FALSE(game.store().hasKey("3"));
    EXPECT_TRUE(Constants::Instance().IsCharacterUnlocked(10));
    EXPECT_FALSE(Constants::Instance().IsCharacterUnlocked(3));
    EXPECT_NE(LevelManager::Instance->playerReference, nullptr)
        << "the Hoofling stands on the menu";
}

// The values are seeded before boot. A first launch would leave 5 in SpecialFireCountDB, so a 2
// that survives shows that the defaults were not written again.
TEST(RunSpine, SecondStartLeavesFirstLaunchKeysAlone) {
    testing::GameWorld game("second");
    game.store().setInt("SpecialFireCountDB", 2);
    game.store().setInt("MisteryCount", 9);
    game.boot("Game");
    game.frames(2);
    EXPECT_EQ(game.store().getInt("SpecialFireCountDB", 0), 2);
    EXPECT_EQ(game.store().getInt("MisteryCount", 0), 9);
}

TEST(RunSpine, PlayScrollsTheWorldWithRisingSpeedAndCountsDistanceAndFans) {
    testing::GameWorld game("play");
    game.boot("SplashScene");
    ASSERT_TRUE(game.runUntilScene("Game", 15));
    game.frames(2);
    LevelManager& lm = *LevelManager::Instance;
    // Must come before PlayState: without the flag PlayState starts the tutorial, with status
    // BeforeGameStart and a speed that does not rise.
    Constants::Instance().SetIsTutorialDone(true);
    lm.PlayState();
    EXPECT_EQ(status(), GameStatus::GameInProgress);
    EXPECT_TRUE(lm.basePlatformSpawner->Spawning);
    EXPECT_TRUE(lm.platformSpawner->Spawning);
    EXPECT_FALSE(lm.menuPlatformSpawner->Spawning);
    // Nobody steers: a shield keeps the obstacles from costing hearts or speed.
    ASSERT_NE(lm.playerReference, nullptr);
    lm.playerReference->isShieldOn = true;
    game.run(10);
    // 20 u/s rising by 0.5 per second: ~22.5 on average; distance = speed / 10 * 3 per second.
    EXPECT_NEAR(lm.Speed, 25, 0.3f);
    // An average of 22.5 gives 22.5 / 10 * 3 = 6.75 per second, so 67.5 after 10 s.
    EXPECT_NEAR(lm.DistanceTraveled, 67.5f, 2.0f);
    // Compared with the measured distance, not with 67.5, so that the distance's own tolerance
    // does not add to this one. At 67.5 the fans would be about 40.5.
    EXPECT_NEAR(lm.fansCounter, lm.DistanceTraveled * 0.6f, 1.0f) << "mission level 1";
    ASSERT_NE(lm.playerReference, nullptr) << "the Hoofling is still running on the ground";
    EXPECT_TRUE(lm.playerReference->grounded());
}

// IsTutorialDone is left unset, which is what makes PlayState choose the tutorial. At a steady 20
// the distance grows by 6 per second, about 18 in 3 s, well above the 10 asked for.
TEST(RunSpine, TutorialRunKeepsSpeedAndUpperPlatformsOff) {
    testing::GameWorld game("tutorial");
    game.boot("Game");
    game.frames(2);
    LevelManager& lm = *LevelManager::Instance;
    lm.PlayState();
    EXPECT_EQ(status(), GameStatus::BeforeGameStart);
    EXPECT_FALSE(lm.platformSpawner->Spawning);
    game.run(3);
    EXPECT_FLOAT_EQ(lm.Speed, lm.InitialSpeed);
    EXPECT_GT(lm.DistanceTraveled, 10);
}

TEST(RunSpine, NoUnlockedPortalMeansNoPortalPermissionEver) {
    testing::GameWorld game("portals");
    game.boot("Game");
    game.frames(2);
    LevelManager& lm = *LevelManager::Instance;
    // A fresh record unlocks only the christmas portal; lock it to see the "never" value.
    Constants::Instance().record().isChristmasPortalUnloked = false;
    // Boots again so that the level starts with the changed record. Instance is fetched anew
    // because the first reference belongs to the earlier load.
    game.boot("Game");
    game.frames(2);
    LevelManager& again = *LevelManager::Instance;
    (void)lm;
    EXPECT_EQ(again.canSpawnPortals, -1);
    // A long distance must not turn -1 into a permission; the half second gives the running game
    // time to try.
    again.DistanceTraveled = 900;
    game.run(0.5);
    EXPECT_EQ(again.canSpawnPortals, -1);
}

// One row: the distance to set, then the values expected after a single distance check.
struct DistanceCase {
    float distance;
    int checkpointPermission;
    int nextCheckpoint;
    bool upperOn;
};

class CheckpointThresholds : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(CheckpointThresholds, DistanceCheckRaisesPermissions) {
    testing::GameWorld game("thresholds");
    game.boot("Game");
    game.frames(2);
    LevelManager& lm = *LevelManager::Instance;
    // Forced on first, so that a false afterwards can only come from the check. No frame runs in
    // between, so the check sees exactly the distance of the row.
    lm.platformSpawner->Spawning = true;
    lm.DistanceTraveled = GetParam().distance;
    lm.CalculateDistance();
    EXPECT_EQ(lm.canSpawnCheckPoints, GetParam().checkpointPermission);
    EXPECT_EQ(lm.checkpointDistance, GetParam().nextCheckpoint);
    EXPECT_EQ(lm.platformSpawner->Spawning, GetParam().upperOn);
}

// With the next checkpoint at 500, the upper platforms are still on at 400 and off by 455. The
// permission stays 0 at 466.9 and turns 1 at 467, which is 33 before the checkpoint, and the next
// one moves to 1000 in the same call.
INSTANTIATE_TEST_SUITE_P(Table, CheckpointThresholds,
                         ::testing::Values(DistanceCase{400, 0, 500, true},
                                           DistanceCase{455, 0, 500, false},
                                           DistanceCase{466.9f, 0, 500, false},
                                           DistanceCase{467, 1, 1000, false}));

TEST(RunSpine, SpeedOperations) {
    testing::GameWorld game("speed");
    game.boot("Game");
    game.frames(2);
    LevelManager& lm = *LevelManager::Instance;
    // PlayState is not called here, so the speed does not rise by itself and exact values can be
    // compared after the waits.
    lm.Speed = 25;
    lm.ResetSpeed();
    game.run(0.5);
    EXPECT_FLOAT_EQ(lm.Speed, 30) << "a hit above the initial speed moves it to 30";
    lm.Speed = 20;
    lm.ResetSpeed();
    game.run(0.5);
    EXPECT_FLOAT_EQ(lm.Speed, 20);
    // Two stacked bonuses would give 80. The second starts again from the saved 20, so the result
    // is 40 and the speed to return to is still 20.
    lm.TemporarilyMultiplySpeed(2, 1);
    lm.TemporarilyMultiplySpeed(2, 1);
    EXPECT_FLOAT_EQ(lm.Speed, 40) << "a second bonus multiplies the first saved speed";
    game.run(1.2);
    EXPECT_FLOAT_EQ(lm.Speed, 20) << "the bonus ends after its time";
}

TEST(RunSpine, RecycleBoxIsGrownByTheDistance) {
    testing::GameWorld game("recycle");
    game.boot("Game");
    game.frames(1);
    LevelManager& lm = *LevelManager::Instance;
    // Read as centre and half size, the box has its left edge at -10, and growing it by 5 moves
    // that to -15. A piece at -15 reaches to -14.5 and still touches; one at -16 reaches only to
    // -15.5 and may be recycled.
    lm.RecycleBounds = {{0, 0, 0}, {10, 10, 10}};
    EXPECT_FALSE(lm.CheckRecycleCondition({{-15, 0, 0}, {0.5f, 0.5f, 0}}, 5))
        << "touching the grown box";
    EXPECT_TRUE(lm.CheckRecycleCondition({{-16, 0, 0}, {0.5f, 0.5f, 0}}, 5));
}

TEST(RunSpine, FallingOutOfTheWorldEndsTheRunAndReloads) {
    testing::GameWorld game("fall");
    game.boot("Game");
    game.frames(2);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().SetIsTutorialDone(true);
    lm.PlayState();
    game.run(0.5);
    ASSERT_NE(lm.playerReference, nullptr);
    // Places the character far below the ground, so the test need not wait for a gap.
    lm.playerReference->transform().setPosition({-7, -30, 0});
    game.run(2);
    EXPECT_EQ(status(), GameStatus::LifeLost) << "the revive screen comes first";
    game.run(5.5);
    EXPECT_EQ(status(), GameStatus::GameOver) << "its timer ran out";
    // The active scene is "Game" both before and after a restart, so only a higher load count
    // proves the reload. It has to be read before RestartLevel.
    const int loads = game.world().scenes().loadCount();
    // The end screen's restart.
    lm.RestartLevel(true);
    lm.GameOverAction();
    game.run(5);
    EXPECT_GT(game.world().scenes().loadCount(), loads) << "a restart reloads the scene";
    EXPECT_EQ(game.world().scenes().activeScene(), "Game");
}

}  // namespace
}  // namespace zoomaloo
