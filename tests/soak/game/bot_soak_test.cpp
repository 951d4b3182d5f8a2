#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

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

// Objects a run makes come from pools and go with the scene: after the first minutes (several
// runs and reloads) the world never holds more objects than it did then. The leak checker sees
// only memory nobody points to; this sees objects the world keeps for ever.
TEST(BotSoak, WorldDoesNotGrowRunAfterRun) {
    testing::GameWorld game("bot-soak-objects");
    game.boot();
    BotPlayer::enable(game.world());
    std::size_t early = 0;
    for (int minute = 0; minute < 10; ++minute) {
        testing::playWithBot(game, 60);
        early = std::max(early, game.world().objectCount());
    }
    for (int minute = 10; minute < 40; ++minute) {
        testing::playWithBot(game, 60);
        ASSERT_LE(game.world().objectCount(), early) << "after " << minute + 1 << " minutes";
    }
}

}  // namespace
}  // namespace zoomaloo
