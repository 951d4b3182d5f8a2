#include <gtest/gtest.h>

#include "game/bot/bot_player.h"
#include "support/bot_run.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// Two hours of game time with the bot: hundreds of runs and scene reloads.
TEST(BotSoak, TwoHoursOfPlay) {
    testing::GameWorld game("bot-soak");
    game.boot();
    BotPlayer::enable(game.world());
    const testing::BotRunReport report = testing::playWithBot(game, 2 * 60 * 60);
    EXPECT_GT(report.runsStarted, 10);
    EXPECT_EQ(report.inconsistentSamples, 0);
    EXPECT_EQ(game.world().scenes().activeScene(), "Game");
}

}  // namespace
}  // namespace zoomaloo
