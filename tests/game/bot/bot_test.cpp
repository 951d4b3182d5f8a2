#include <gtest/gtest.h>

#include "framework/core/game_manager.h"
#include "game/bot/bot_player.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "support/bot_run.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// Minutes of unattended play: runs end and restart, the scene keeps working, and each run's
// fans stay consistent with its distance.
TEST(Bot, PlaysRunAfterRunWithoutBreakingTheGame) {
    testing::GameWorld game("bot");
    game.boot();
    BotPlayer::enable(game.world());
    const testing::BotRunReport report = testing::playWithBot(game, 3 * 60);
    EXPECT_GE(report.runsStarted, 1);
    EXPECT_GT(report.bestDistance, 150) << "the bot gets well past the first gaps";
    EXPECT_EQ(report.inconsistentSamples, 0) << "fans always at least 0.6 x level per metre";
    EXPECT_EQ(game.world().scenes().activeScene(), "Game");
}

}  // namespace
}  // namespace zoomaloo
