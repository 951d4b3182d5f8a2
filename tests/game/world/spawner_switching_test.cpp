// Which of the scene's chains the run controller switches on and off as a run goes on.
#include <gtest/gtest.h>

#include "framework/core/game_manager.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/world/distance_spawner.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// A run on the real "Game" scene, tutorial done, the Hoofling shielded so that nobody steering
// costs no hearts.
LevelManager& startRun(testing::GameWorld& game) {
    game.boot("Game");
    game.frames(2);
    Constants::Instance().SetIsTutorialDone(true);
    LevelManager& lm = *LevelManager::Instance;
    lm.PlayState();
    game.frames(1);
    if (lm.playerReference) lm.playerReference->isShieldOn = true;
    return lm;
}

struct GapCase {
    float distance;
    bool inRun;
    float minimumGap, maximumGap;
};

class GroundGaps : public ::testing::TestWithParam<GapCase> {};

TEST_P(GroundGaps, OpenOnceTheRunIsPastTwoHundredMetres) {
    const GapCase& k = GetParam();
    testing::GameWorld game("gaps");
    LevelManager& lm = k.inRun ? startRun(game) : [&]() -> LevelManager& {
        game.boot("Game");
        game.frames(2);
        return *LevelManager::Instance;
    }();
    ASSERT_EQ(lm.basePlatformDistanceSpawner->MinimumGap.x, 0) << "a run starts on solid ground";
    lm.DistanceTraveled = k.distance;
    lm.CalculateDistance();
    EXPECT_EQ(lm.basePlatformDistanceSpawner->MinimumGap.x, k.minimumGap);
    EXPECT_EQ(lm.basePlatformDistanceSpawner->MaximumGap.x, k.maximumGap);
}

INSTANTIATE_TEST_SUITE_P(Table, GroundGaps,
                         ::testing::Values(GapCase{199, true, 0, 0}, GapCase{201, true, 5, 6},
                                           GapCase{201, false, 0, 0}));

TEST(SpawnerSwitching, UpperChainComesBackTwoSecondsAfterTheCheckpointWasPlaced) {
    testing::GameWorld game("checkpoint-pause");
    LevelManager& lm = startRun(game);
    ASSERT_TRUE(lm.platformSpawner->Spawning);
    lm.DistanceTraveled = 467;
    lm.CalculateDistance();
    ASSERT_EQ(lm.canSpawnCheckPoints, 1);
    ASSERT_FALSE(lm.platformSpawner->Spawning) << "paused before the checkpoint";

    lm.canSpawnCheckPoints = 2;  // a ground platform placed it
    lm.CalculateDistance();
    EXPECT_EQ(lm.canSpawnCheckPoints, 0) << "placed, then idle";
    game.run(1.9);
    EXPECT_FALSE(lm.platformSpawner->Spawning);
    game.run(0.2);
    EXPECT_TRUE(lm.platformSpawner->Spawning) << "2 s after the placement";
    EXPECT_TRUE(lm.basePlatformSpawner->Spawning);
}

TEST(SpawnerSwitching, AllCharactersDeadStopsTheRunsChainsAndRunsTheMenuChain) {
    testing::GameWorld game("all-dead");
    LevelManager& lm = startRun(game);
    lm.DistanceTraveled = 467;
    lm.CalculateDistance();
    lm.canSpawnCheckPoints = 2;
    lm.CalculateDistance();  // the upper chain is due back in 2 s
    ASSERT_FALSE(lm.menuPlatformSpawner->Spawning);
    game.run(1.0);

    lm.AllCharactersAreDead();
    EXPECT_FALSE(lm.basePlatformSpawner->Spawning);
    EXPECT_FALSE(lm.platformSpawner->Spawning);
    EXPECT_TRUE(lm.menuPlatformSpawner->Spawning);
    game.run(1.2);  // past the 2 s, before the game over reloads the scene
    ASSERT_EQ(LevelManager::Instance, &lm);
    EXPECT_FALSE(lm.platformSpawner->Spawning) << "the pending return was cancelled";
    EXPECT_TRUE(lm.menuPlatformSpawner->Spawning);
}

}  // namespace
}  // namespace zoomaloo
