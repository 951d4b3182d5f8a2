#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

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
    // Seed 7 reaches about 540 m in these three minutes: the arc planner clears the 5-6 unit
    // gaps from 200 m on and uses the floating platforms.
    // Since the ground carries obstacles too, with boxes fitted to their art: 442 m (540 before).
    EXPECT_GT(report.bestDistance, 350) << "the bot plans its jumps over the wide gaps";
    EXPECT_EQ(report.inconsistentSamples, 0) << "fans always at least 0.6 x level per metre";
    EXPECT_EQ(game.world().scenes().activeScene(), "Game");
}

// A measurement, not a check: the distance of every run over a long session, for tuning.
TEST(Bot, DISABLED_ReportsRunDistances) {
    testing::GameWorld game("bot-distances");
    game.boot();
    BotPlayer::enable(game.world());
    const testing::BotRunReport report = testing::playWithBot(game, 30 * 60);
    std::vector<float> d = report.runDistances;
    for (float x : d)
        std::printf("%.0f ", x);
    std::sort(d.begin(), d.end());
    if (!d.empty())
        std::printf("\nruns %zu median %.0f best %.0f\n", d.size(), d[d.size() / 2], d.back());
}

}  // namespace
}  // namespace zoomaloo
